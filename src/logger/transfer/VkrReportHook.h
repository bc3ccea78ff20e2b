#pragma once
// The reports written beside a saved configuration file. The save command hands each one to the
// registered writer; the PDF writers implement it.

#include "logger/model/TVkrConfig.h"

#include <QString>
#include <QStringList>

enum class enVkrReport { ModbusRegisters, ArchiveLayout, OutputTelegrams };

struct TVkrReportRequest {
    enVkrReport kind = enVkrReport::ArchiveLayout;
    QString sPath;
    QString sHeadline1;
    QString sHeadline2;
    QString sHeadline3;
    QStringList slLinesBeforeTable;  // only the Modbus register report has them
};

class IVkrReportWriter
{
public:
    virtual ~IVkrReportWriter() = default;
    // Writes one report of the saved configuration; an empty text on success, else the message.
    virtual QString WriteReport(const TVkrReportRequest &request, const TVkrConfig &cfg) = 0;
};
