#include "devicefiles/IniDevice.h"

void CopyIniDevice(const TIniDevice *source, TIniDevice *dest)
{
    if (!source || !dest)
        return;
    // The lists are values: the copy detaches on its first change, so neither record ever sees
    // the other's edits. JpegPicture is a shared pointer and stays one picture.
    *dest = *source;
}
