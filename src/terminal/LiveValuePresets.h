#pragma once
// Live-value presets per device kind: which values the reader thread shows from an instrument's
// telegram or registers, and which registers the Modbus pages offer with their marks.

#include "core/AutoDetectResult.h"
#include "interpreter/InterpreterSettings.h"

#include <QString>
#include <QStringList>

// The sensor family: the value entries of its telegram 6 (with the extras of its DT value on the
// maker's protocol) and its register block 35001-35087 among the default registers.
void Set_ZRT_InstValCmd_TR6(const TAutoDetectDevPara &pDevParaDetails, TInterpreterSettings &pInterpreterSettings,
                            QStringList &slAvailPreDefRegs, const QString &sResLangStr);
// A description file brings its entries and registers: they are marked, the default registers it
// lacks are appended.
void Set_INI_DEVICE_InstValCmd(TInterpreterSettings &pInterprSettings, QStringList &slAvailPreDefRegs, bool bFamily,
                               const QString &sResLangStr);
// No description: no entries, the default registers only.
void Set_UNKNOWN_DEVICE_InstValCmd_TR6(TInterpreterSettings &pInterprSettings, QStringList &slAvailPreDefRegs,
                                       const QString &sResLangStr);
// The logger, from the items of its "mm CFG " answer (maker's protocol only).
void Set_VKR_InstValCmd_mm(const QStringList &slList, TInterpreterSettings &pInterprSettings);
