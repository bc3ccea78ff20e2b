#pragma once
// One loaded device description file and the instrument type it describes.
//
// Text fields marked "text255" hold at most 255 characters; whoever stores text from outside cuts
// it with CutText255(). Lists are value types, so copying a record copies its lists.

#include "interpreter/InterpreterSettings.h"

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class QImage;

// Name, interface and protocol settings of one instrument type.
struct TDeviceParam {
    bool bInitialized = false;  // not evaluated
    QString sName;              // text255
    QString sInterface;         // text255, not used
    TInterpreterSettings InterpreterSettings;
};

// One loaded device description file.
struct TIniDevice {
    QString sName;
    QString sArtNo;  // d.dddd.dd.ddd, any digit may be "x"
    QString sIniFilename;
    QString sPicture;
    QString sFW_File_Extension;
    QString sPW4CI;
    QString sMinSV4CI;
    QString sPW4FB;
    QString sBaudrate4Bootloader;
    QString sResetSeq_VAREK;
    QString sResetSeq_MODBUS_RTU;
    QString sFileVersion;
    QString sCmd4SavePara;
    QString sCmdValue4SavePara;
    QString sDisableCI;
    QString sUserManual_DEU;
    QString sUserManualWeb_DEU;
    QString sUserManual_ENG;
    QString sUserManualWeb_ENG;
    // The loaded picture; copies of the record share it, none duplicates it.
    std::shared_ptr<QImage> JpegPicture;
    TDeviceParam DevicePara;
};

// Makes *dest a copy of *source that shares no list with it; the loaded picture is shared, not
// duplicated. Nothing happens when either pointer is null.
void CopyIniDevice(const TIniDevice *source, TIniDevice *dest);
