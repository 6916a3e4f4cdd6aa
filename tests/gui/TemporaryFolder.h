#pragma once
// A scratch temporary folder for the files the workbook commands write.

#include <QByteArray>
#include <QtGlobal>

#include <string>

// Points TMPDIR, where the workbook commands write, at `folder` while it lives.
class TTemporaryFolderOverride {
  public:
    explicit TTemporaryFolderOverride(const std::string& folder)
        : m_had(qEnvironmentVariableIsSet("TMPDIR")), m_old(qgetenv("TMPDIR")) {
        qputenv("TMPDIR", QByteArray::fromStdString(folder));
    }
    ~TTemporaryFolderOverride() {
        if (m_had)
            qputenv("TMPDIR", m_old);
        else
            qunsetenv("TMPDIR");
    }
    TTemporaryFolderOverride(const TTemporaryFolderOverride&) = delete;
    TTemporaryFolderOverride& operator=(const TTemporaryFolderOverride&) = delete;

  private:
    bool m_had;
    QByteArray m_old;
};
