/*
 * Fills the access codes from the settings INI, starting from the defaults in TVkrAccessCodes and
 * replacing a value only where the stored one passes its check.
 */
#include "logger/transfer/VkrAccessCodes.h"

#include "core/TMemIniFile.h"

namespace {

QString CodeOrDefault(const TMemIniFile &ini, const char *key, const QString &def)
{
    const QString value = ini.ReadString(QLatin1String(VKR_ACCESS_CODES_SECTION), QLatin1String(key), def);
    // The default's length sets the digit count, so a five-digit entry for code A falls back to
    // the default.
    if (value.size() != def.size())
        return def;
    for (const QChar c : value)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return def;
    return value;
}

}  // namespace

TVkrAccessCodes ReadVkrAccessCodes(const TMemIniFile &ini)
{
    TVkrAccessCodes codes;
    codes.sCodeA = CodeOrDefault(ini, VKR_ACCESS_CODE_A_KEY, codes.sCodeA);
    codes.sCodeB = CodeOrDefault(ini, VKR_ACCESS_CODE_B_KEY, codes.sCodeB);
    const QString password =
        ini.ReadString(QLatin1String(VKR_ACCESS_CODES_SECTION), QLatin1String(VKR_CAL_PASSWORD_KEY), codes.sCalPassword);
    if (!password.isEmpty())
        codes.sCalPassword = password;
    return codes;
}
