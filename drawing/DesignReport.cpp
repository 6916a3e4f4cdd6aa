#include "drawing/DesignReport.h"

#include "drawing/DesignReportPages.h"
#include "engine/UserError.h"
#include "report/DesignReportContent.h"

#include <QPdfWriter>
#include <QSaveFile>
#include <QString>

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

int WriteDesignReportPdf(const TDesignReportSource& source, const std::string& path) {
    if (!source.Calculation)
        throw TUserError(TUserErrorKind::CalculationFailed,
                         "No calculation to report: press Check And Calculate first");
    const TCalculation& calculation = *source.Calculation;
    // The content first: a result the texts refuse writes no file.
    const TDesignReportContent content =
        BuildDesignReportContent(calculation, source.Project, source.Date, source.ProgramVersion,
                                 source.CombinationFactors, source.TunnelCheck);
    const QString shown = QStringLiteral("\"") + Q(path) + QStringLiteral("\"");
    QSaveFile file(Q(path));
    if (!file.open(QIODevice::WriteOnly))
        throw TUserError(TUserErrorKind::InputRefused,
                         ("Cannot write " + shown + ": " + file.errorString()).toStdString());

    int pages = 0;
    {
        QPdfWriter writer(&file);
        pages = PaintDesignReportPages(writer, content, calculation);
        if (pages == 0)
            throw TUserError(
                TUserErrorKind::InputRefused,
                ("Cannot write " + shown + ": the PDF could not be started").toStdString());
    }
    if (!file.commit())
        throw TUserError(TUserErrorKind::InputRefused,
                         ("Cannot write " + shown + ": " + file.errorString()).toStdString());
    return pages;
}
