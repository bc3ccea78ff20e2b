#pragma once
// The PDF writer of the reports the save command writes beside a configuration file.

#include "logger/transfer/ReportPainter.h"
#include "logger/transfer/VkrReportHook.h"

class TPdfReportWriter : public IVkrReportWriter
{
public:
    // sLanguage: the user interface's language marker ("DEU" for German texts).
    explicit TPdfReportWriter(QString sLanguage) : m_sLanguage(std::move(sLanguage)) {}
    void SetLanguage(const QString &sLanguage) { m_sLanguage = sLanguage; }

    QString WriteReport(const TVkrReportRequest &request, const TVkrConfig &cfg) override;
    // The layout of one requested report in the writer's language; request and cfg must outlive it.
    TReportLayoutFn ReportLayout(const TVkrReportRequest &request, const TVkrConfig &cfg) const;

private:
    QString m_sLanguage;
};
