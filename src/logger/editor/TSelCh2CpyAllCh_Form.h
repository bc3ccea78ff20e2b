#pragma once
// Chooses which settings of the shown channel go to all other channels of its device. Created
// once and reused, so the ticks stay from one use to the next. Ok gives 1, abort and the close box
// -1.

#include "logger/editor/TEditorDialog.h"
#include "logger/editor/VkrCopyChSettings.h"

#include <array>

class QCheckBox;

class TSelCh2CpyAllCh_Form : public TEditorDialog
{
    Q_OBJECT
public:
    explicit TSelCh2CpyAllCh_Form(QWidget *parent = nullptr);

    // The ticks as they stand.
    TCopyChSettingsChoice Choice() const;

private:
    static constexpr int BOX_COUNT = 12;
    std::array<QCheckBox *, BOX_COUNT> m_boxes{};
};
