#pragma once
// Archived channels for the archive window's tests.

#include "logger/editor/EditorForms.h"
#include "logger/editor/TArchCfg_Form.h"
#include "logger/editor/TVkrCfgView_Form.h"
#include "logger/model/TConfigState.h"
#include "logger/model/VkrDescHelpers.h"

// The two satellites as the program creates them, for one test.
struct Satellites {
    TVkrCfgView_Form view;
    TArchCfg_Form archive;
    Satellites()
    {
        VkrCfgView_Form = &view;
        ArchCfg_Form = &archive;
    }
    ~Satellites()
    {
        VkrCfgView_Form = nullptr;
        ArchCfg_Form = nullptr;
    }
};

namespace archive_fixture {

inline constexpr int k1min = 6;
inline constexpr int k10min = 12;

// An archived channel on input 2; English name with "_en" appended.
inline ChannelDesc_t Archived(const char *name, uint8_t type, int archNo, int code,
                              uint8_t base = CH_DESC_INDEX_NONE)
{
    ChannelDesc_t ch;
    SetChName_ger(&ch, QString::fromLatin1(name));
    SetChName_eng(&ch, QString::fromLatin1(name) + QStringLiteral("_en"));
    ch.uChType = type;
    ch.uAdcChannel = enAdcCh_extADC_1;
    ch.uArchiving = 1;
    ch.uArchIndex = static_cast<uint8_t>(archNo);
    ch.uCalcInt = static_cast<uint8_t>(code);
    ch.uChDescIndex = base;
    return ch;
}

inline tChannelDescList EmptyChannels()
{
    tChannelDescList list;
    DeInitChDescList(list);
    return list;
}

// Every AV and every EX archive in use: archive n holds a mean channel and its MIN channel at code n.
inline tChannelDescList AllArchives()
{
    tChannelDescList list = EmptyChannels();
    for (int n = 1; n <= 16; ++n) {
        const int mean = 2 * (n - 1);
        list[mean] = Archived("M", enChType_MEAN, n, n);
        list[mean + 1] = Archived("X", enChType_MIN, n, n, static_cast<uint8_t>(mean));
    }
    return list;
}

}  // namespace archive_fixture
