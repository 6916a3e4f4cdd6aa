// The load diagram's rules apart from any sheet: which value labels are
// written when they crowd each other, the round levels of the height axis,
// and the tooltip that gives each bar's exact value.

#include "gui/LoadDiagramView.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Marks a value or a label position that is not a number. It differs from 0 and from itself, so
// the checks below test with std::isfinite rather than by comparing.
const double NaN = std::numeric_limits<double>::quiet_NaN();

// Rows count from 1, so entry 0 of the array is dropped and row r becomes list entry r - 1. ToRows
// undoes this.
QList<double> ToList(const TRowArray& a, int lastRow) {
    QList<double> list;
    for (int r = 1; r <= lastRow; ++r)
        list << a[r];
    return list;
}

// Entry 0 and the entries past the list stay zero. The list must be shorter than the array, as
// nothing here checks its length.
TRowArray ToRows(const QList<double>& list) {
    TRowArray a{};
    for (int i = 0; i < list.size(); ++i)
        a[i + 1] = list[i];
    return a;
}

// Label tops as the diagram places them for equal storeys 3 m high drawn
// `pxPerMetre` high: each centred on its band, Ground's under the baseline,
// the Roof's over the roof line.
TRowArray UniformLabelTops(int lastRow, double pxPerMetre, double labelHeight) {
    const double baseY = 460;
    // Row 1 lies on the baseline and each row above is one 3 m storey higher. At 440 px for 597 m
    // a storey is about 2.2 px, so row 200 comes out at y = 20.
    auto levelY = [&](int r) { return baseY - pxPerMetre * 3 * (r - 1); };
    TRowArray tops{};
    tops[1] = baseY + 1;
    for (int r = 2; r < lastRow; ++r)
        tops[r] = (levelY(r) + levelY(r - 1) - labelHeight) / 2;
    // Clears the roof line by 1 px, as Ground's label clears the baseline. For 200 rows this gives
    // 5, only some 11 px above the top floor's label, so those two overlap at a label height of
    // 14.
    tops[lastRow] = levelY(lastRow) - labelHeight - 1;
    return tops;
}

// The tallest building: 198 floors between Ground and Roof.
constexpr int TallestRoof = MaxStoreyCount + 2;
constexpr double LabelHeight = 14; // px

// A small diagram: Ground 0 m, 100, 200, 250, Roof 290 m.
TLoadDiagramData SmallDiagram(char separator, const QString& unit) {
    TLoadDiagramData data;
    // Three storeys make five rows: Ground is row 1, the floors are rows 2 to 4, the Roof is row
    // 5.
    data.StoreyCount = 3;
    data.Height = 300;
    const double levels[] = {0, 100, 200, 250, 290};
    // Each value serves a tooltip case: 40.0004 must be rounded, NaN has nothing to show, -5 keeps
    // its sign and 20.125 shows the decimal separator.
    const double values[] = {10, 40.0004, NaN, -5, 20.125};
    for (int r = 1; r <= 5; ++r)
        data.Levels[r] = levels[r - 1], data.Values[r] = values[r - 1];
    data.Quantity = QStringLiteral("Storey force Fz");
    data.Unit = unit;
    data.Separator = separator;
    return data;
}

} // namespace

// Qt Test runs each private slot as a test, once for every row its namesake ending in _data adds.
class LoadDiagramTest : public QObject {
    Q_OBJECT

  private slots:
    void chooseLabelledRows_data();
    void chooseLabelledRows();
    void heightTickStep_data();
    void heightTickStep();
    void toolTip_data();
    void toolTip();
};

void LoadDiagramTest::chooseLabelledRows_data() {
    QTest::addColumn<QList<double>>("values"); // rows 1..lastRow
    QTest::addColumn<QList<double>>("tops");   // px
    QTest::addColumn<QList<int>>("expected");  // empty: only the rules are checked

    // The largest value, 209, is in row 199 right under the Roof, so two labels that must both be
    // written overlap.
    TRowArray rising{};
    rising[1] = 5;
    for (int r = 2; r < TallestRoof; ++r)
        rising[r] = 10 + r;
    rising[TallestRoof] = 50;
    // With labels 14 px high and floors 2.2 px apart, labelled floors must be at least 7 rows
    // apart: 6 rows give only 13.3 px.
    const TRowArray tops = UniformLabelTops(TallestRoof, 440.0 / 597, LabelHeight);
    QTest::newRow("198 storeys, rising to the top floor")
        << ToList(rising, TallestRoof) << ToList(tops, TallestRoof) << QList<int>{};

    TRowArray peak{};
    for (int r = 2; r < TallestRoof; ++r)
        peak[r] = 1000 - 5 * std::abs(r - 100);
    peak[TallestRoof] = 3; // Ground stays zero and is labelled all the same
    QTest::newRow("198 storeys, peak at mid-height")
        << ToList(peak, TallestRoof) << ToList(tops, TallestRoof) << QList<int>{};

    // With all values equal, the search for the largest in the test stays at row 1, so only the
    // two ends are required.
    TRowArray uniform{};
    uniform.fill(7);
    QTest::newRow("198 equal values: evenly from the roof down")
        << ToList(uniform, TallestRoof) << ToList(tops, TallestRoof) << QList<int>{};

    QTest::newRow("few storeys far apart: all labelled")
        << QList<double>{10, 40, 20, -5, 20} << QList<double>{470, 400, 300, 200, 100}
        << QList<int>{1, 2, 3, 4, 5};
    // Row 3 is a zero between the ends, rows 4 and 5 have no finite value, and row 6 has a value
    // but no position. The zeros in rows 1 and 7 count because they are the ends.
    QTest::newRow("zero and non-finite values")
        << QList<double>{0, 40, 0, NaN, std::numeric_limits<double>::infinity(), 12, 0}
        << QList<double>{470, 400, 300, 200, 150, NaN, 50} << QList<int>{1, 2, 7};
    // The three rows that are always labelled are, even on top of each other.
    QTest::newRow("crowded ends") << QList<double>{1, 2, 9, 3, 4}
                                  << QList<double>{100, 101, 102, 103, 104} << QList<int>{1, 3, 5};
}

void LoadDiagramTest::chooseLabelledRows() {
    QFETCH(QList<double>, values);
    QFETCH(QList<double>, tops);
    QFETCH(QList<int>, expected);
    // The row count comes from the values alone, so tops must be as long: a missing top would read
    // as 0, a valid position.
    const int lastRow = int(values.size());
    const TRowArray v = ToRows(values), top = ToRows(tops);
    const std::vector<int> rows = ChooseLabelledRows(v, top, LabelHeight, lastRow);
    const QList<int> chosen(rows.begin(), rows.end());
    if (!expected.isEmpty())
        QCOMPARE(chosen, expected);
    QVERIFY(std::is_sorted(rows.begin(), rows.end()));

    // What may be labelled at all. The finite test is needed beside the zero test, since NaN != 0
    // is true.
    auto eligible = [&](int r) {
        return std::isfinite(v[r]) && std::isfinite(top[r]) &&
               (v[r] != 0 || r == 1 || r == lastRow);
    };
    // Zero means no row found, as rows start at 1. Only positive values compete, and of equal ones
    // the lowest row wins.
    int largest = 0;
    for (int r = 1; r <= lastRow; ++r)
        if (eligible(r) && v[r] > 0 && (largest == 0 || v[r] > v[largest]))
            largest = r;
    // Row 1 may be listed twice when it is also the largest, which does no harm as the list is
    // only searched.
    QList<int> always{1, lastRow};
    if (largest)
        always << largest;
    for (int r : always)
        QVERIFY2(chosen.contains(r) || !eligible(r), qPrintable(QStringLiteral("row %1").arg(r)));

    // Checks both directions: a written label must have room, and a missing one must lack it.
    // Together they rule out labelling too much and too little without fixing the exact rows.
    for (int r = 1; r <= lastRow; ++r) {
        if (chosen.contains(r)) {
            QVERIFY2(eligible(r), qPrintable(QStringLiteral("row %1 labelled").arg(r)));
            // No two labels overlap, unless both are among those always written.
            for (int other : chosen)
                if (other > r && !(always.contains(r) && always.contains(other)))
                    QVERIFY2(std::fabs(top[r] - top[other]) >= LabelHeight,
                             qPrintable(QStringLiteral("rows %1 and %2").arg(r).arg(other)));
        } else if (eligible(r)) {
            // Left out only where it would overlap a label written.
            QVERIFY2(std::any_of(rows.begin(), rows.end(),
                                 [&](int p) { return std::fabs(top[r] - top[p]) < LabelHeight; }),
                     qPrintable(QStringLiteral("row %1 left out with room").arg(r)));
        }
    }
}

void LoadDiagramTest::heightTickStep_data() {
    QTest::addColumn<double>("top");        // m
    QTest::addColumn<double>("span");       // px
    QTest::addColumn<double>("minSpacing"); // px
    QTest::addColumn<double>("step");       // m
    // 32 px is about 22 m here, so a step of 20 m would be too close at 29 px, and the next round
    // step is 50 m.
    QTest::newRow("the default 295 m tower") << 295.1 << 430.0 << 32.0 << 50.0;
    QTest::newRow("198 storeys, 597 m") << 597.0 << 430.0 << 32.0 << 50.0;
    QTest::newRow("the same, twice as high on screen") << 597.0 << 860.0 << 32.0 << 50.0;
    // A step of 10 m gives exactly 32 px, so a spacing equal to the minimum must be accepted.
    QTest::newRow("exactly a decade") << 100.0 << 320.0 << 32.0 << 10.0;
    QTest::newRow("a low building") << 12.0 << 430.0 << 32.0 << 1.0;
    QTest::newRow("a few metres") << 2.5 << 430.0 << 32.0 << 0.2;
}

void LoadDiagramTest::heightTickStep() {
    QFETCH(double, top);
    QFETCH(double, span);
    QFETCH(double, minSpacing);
    QFETCH(double, step);
    const double got = HeightTickStep(top, span, minSpacing);
    QVERIFY2(std::fabs(got - step) < 1e-9 * step,
             qPrintable(QStringLiteral("%1 against %2").arg(got).arg(step)));
    // The small tolerance keeps rounding errors from failing a step that meets the minimum
    // exactly.
    QVERIFY(got * span / top >= minSpacing * (1 - 1e-9));
}

void LoadDiagramTest::toolTip_data() {
    QTest::addColumn<int>("row"); // pointed at in the middle of its band; 0: left of the axis
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("expected");
    // Row 2 is Floor 1, as Ground takes row 1. Its 40.0004 is written with three decimals.
    QTest::newRow("a floor") << 2 << "."
                             << "kN"
                             << "Floor 1: 40.000 kN";
    QTest::newRow("decimal comma") << 5 << ","
                                   << "kN"
                                   << "Roof: 20,125 kN";
    QTest::newRow("torque, negative") << 4 << "."
                                      << "kN·m"
                                      << "Floor 3: -5.000 kN·m";
    QTest::newRow("Ground, just under its level") << 1 << "."
                                                  << "kN"
                                                  << "Ground: 10.000 kN";
    QTest::newRow("a value that is no number") << 3 << "."
                                               << "kN"
                                               << "";
    QTest::newRow("left of the height axis") << 0 << "."
                                             << "kN"
                                             << "";
}

void LoadDiagramTest::toolTip() {
    QFETCH(int, row);
    QFETCH(QString, separator);
    QFETCH(QString, unit);
    QFETCH(QString, expected);
    TLoadDiagramView view;
    view.SetData(SmallDiagram(separator.at(0).toLatin1(), unit));
    // The size must be set before the layout is computed from it, or the point would not match the
    // view under test.
    view.resize(LoadDiagramMinimumWidth, LoadDiagramMinimumHeight);
    const TLoadDiagramLayout layout = view.Layout(view.size());
    const TRowArray& z = view.Data().Levels;
    const double x = row == 0 ? layout.AxisX / 2 : layout.Plot.center().x();
    // A row above Ground is pointed at midway between its own level and the one below, for row 4
    // between 200 and 250 m. Ground has no level below it, so the point is 1 px under the
    // baseline.
    const double y =
        row <= 1 ? layout.BaseY + 1 : (layout.LevelY(z[row]) + layout.LevelY(z[row - 1])) / 2;
    QCOMPARE(view.ToolTipAt(QPointF(x, y)), expected);

    // What the user sees when the pointer rests there.
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The help event takes whole pixels, so the point is rounded here, unlike in the direct call
    // above.
    const QPoint at = QPointF(x, y).toPoint();
    QHelpEvent help(QEvent::ToolTip, at, view.mapToGlobal(at));
    QApplication::sendEvent(&view, &help);
    // Tool tips are shared by the whole application and may close with a delay, so the text is
    // polled until it matches. This matters most where no text is expected.
    QTRY_COMPARE(QToolTip::text(), expected);
    // Keeps this tip from being taken for the next data row's.
    QToolTip::hideText();
}

QTEST_MAIN(LoadDiagramTest)
#include "LoadDiagramTest.moc"
