/*
 * Offers the channels that a wind channel can be linked to and gives back the chosen one as an
 * index into the channel list. LinkedChannelOfferFor does the selection without any widget: the
 * source channel decides the link mode, and the mode decides which channels match. InitForm shows
 * that offer and keeps its indices in iaChIndList, parallel to the lines. GetSelChIndex turns the
 * chosen row back into a channel index, so InitForm must run before it.
 */
#include "logger/model/TSelectWsWdCh_Form.h"

#include "logger/model/ChannelEditorKit.h"
#include "logger/model/VkrDescHelpers.h"
#include "ui/Language.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Names the partner being looked for, not the source: a wind speed channel has the mode
// WindDirection.
enum class LinkMode { None, WindDirection, WindSpeed };

constexpr uint8_t TX83_WIND_SPEED = 1;
constexpr uint8_t TX83_WIND_DIRECTION = 2;
// Both bounds are included: an uAdcChannel of 1 or 17 passes, 0 or 18 does not.
constexpr uint8_t FIRST_SOURCE_INPUT = 1;
constexpr uint8_t LAST_SOURCE_INPUT = 17;

struct LinkModeRow {
    uint8_t uChType;
    uint8_t uTX83_Type_Index;
    LinkMode mode;
};
// Type and index must both match. enChType_VECT occurs with either index, so the type alone does
// not settle the mode.
constexpr LinkModeRow LinkModes[] = {
    {enChType_VECT, TX83_WIND_SPEED, LinkMode::WindDirection},
    {enChType_COUNTER_FREQ_VECT, TX83_WIND_SPEED, LinkMode::WindDirection},
    {enChType_VECT, TX83_WIND_DIRECTION, LinkMode::WindSpeed},
    {enChType_MEAN, TX83_WIND_DIRECTION, LinkMode::WindSpeed},
};

LinkMode ModeOf(const ChannelDesc_t &src)
{
    for (const LinkModeRow &row : LinkModes)
        if (row.uChType == src.uChType && row.uTX83_Type_Index == src.uTX83_Type_Index)
            return row.mode;
    return LinkMode::None;
}

// A free function has no tr(), so the class name is given as the translation context.
// LinkMode::None gets the neutral header.
QString HeaderOf(LinkMode mode)
{
    switch (mode) {
    case LinkMode::WindDirection:
        return QCoreApplication::translate("TSelectWsWdCh_Form", "Wählen Sie den Kanal für die Windrichtung:");
    case LinkMode::WindSpeed:
        return QCoreApplication::translate("TSelectWsWdCh_Form", "Wählen Sie den Kanal für die Windgeschwindigkeit:");
    case LinkMode::None:
        break;
    }
    return QCoreApplication::translate("TSelectWsWdCh_Form", "Wählen Sie den Kanal für die Verknüpfung:");
}

// Ends in a comma and a space because the caller appends the channel number. A device on COM1 with
// bus ID 3 gives "COM1, ", its description, then ", ID=3, "; a device on any other port gives just
// "VKR, ".
QString DevicePart(const DeviceDesc_t &dev)
{
    if (dev.uComPortNo != COM1 && dev.uComPortNo != COM2)
        return QStringLiteral("VKR, ");
    QString sDesc;
    GetDescStr(&dev, sDesc, false);
    return (dev.uComPortNo == COM1 ? QStringLiteral("COM1, ") : QStringLiteral("COM2, ")) + sDesc +
           QStringLiteral(", ID=") + QString::number(dev.uBusID) + QStringLiteral(", ");
}

}  // namespace

// Returns a header in every case, but no lines if the source has no link mode. A given pChList
// must hold MAX_NUM_CHANNELS records and a given pDevList MAX_NUM_DEVICES; a null pDevList only
// leaves out the device part.
LinkedChannelOffer LinkedChannelOfferFor(const ChannelDesc_t *pChList, const DeviceDesc_t *pDevList,
                                         unsigned uSrcChInd, bool bGerman)
{
    LinkedChannelOffer offer;
    // The null and range tests must precede ModeOf, which reads the record. A negative index
    // converted to unsigned becomes huge and fails the range test too.
    const LinkMode mode =
        pChList && uSrcChInd < static_cast<unsigned>(MAX_NUM_CHANNELS) ? ModeOf(pChList[uSrcChInd]) : LinkMode::None;
    offer.sHeader = HeaderOf(mode);
    if (mode == LinkMode::None)
        return offer;
    // The wanted index is always the opposite of the source's, 2 for a source with 1 and 1 for a
    // source with 2, so the source can never be offered as its own partner.
    const uint8_t wanted = mode == LinkMode::WindDirection ? TX83_WIND_DIRECTION : TX83_WIND_SPEED;
    for (int i = 0; i < MAX_NUM_CHANNELS; ++i) {
        const ChannelDesc_t &ch = pChList[i];
        // A free slot's stale bytes are no channel to link to.
        if (!IsVkrChannelInUse(ch) || ch.uAdcChannel < FIRST_SOURCE_INPUT || ch.uAdcChannel > LAST_SOURCE_INPUT ||
            ch.uChType == enChType_MIN || ch.uChType == enChType_MAX || ch.uTX83_Type_Index != wanted)
            continue;
        QString line = (bGerman ? GetChName_ger(&ch) : GetChName_eng(&ch)) + QStringLiteral("     (");
        if (pDevList && ch.uDevDescIndex < MAX_NUM_DEVICES)
            line += DevicePart(pDevList[ch.uDevDescIndex]);
        // The number is the zero-based position in pChList, the same value that goes into
        // iaChIndList.
        line += QStringLiteral("Channel") + QString::number(i) + u')';
        // Both lists grow together; a row number is valid for either only as long as this holds.
        offer.iaChIndList.append(i);
        offer.slLines.append(line);
    }
    return offer;
}

TSelectWsWdCh_Form::TSelectWsWdCh_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SelectWsWdCh_Form"));
    m_header = new QLabel(this);
    m_header->setObjectName(QStringLiteral("SelCh_HeaderText_Label"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("SelCh_ListBox"));
    auto *ok = new QPushButton(tr("Ok"), this);
    ok->setObjectName(QStringLiteral("OK_Button"));
    auto *abort = new QPushButton(tr("Abbruch"), this);
    abort->setObjectName(QStringLiteral("Abbruch_Button"));
    // Closes with 1 even when no line is chosen, so the caller still has to check GetSelChIndex
    // for -1.
    connect(ok, &QPushButton::clicked, this, [this] { done(1); });
    connect(abort, &QPushButton::clicked, this, &TSelectWsWdCh_Form::Abbruch_ButtonClick);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { done(1); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(abort);
    auto *top = new QVBoxLayout(this);
    top->addWidget(m_header);
    top->addWidget(m_list);
    top->addLayout(buttons);
    resize(460, 320);
    RetranslateUi();
}

void TSelectWsWdCh_Form::SetCenterPosition(int Top, int Left)
{
    CenterWindowAt(this, Top, Left);
}

// Replaces any earlier offer and returns the number of lines; 0 means there is nothing to link to.
// The language is read here, when the lines are built.
int TSelectWsWdCh_Form::InitForm(const ChannelDesc_t *pChList, const DeviceDesc_t *pDevList, unsigned uSrcChInd)
{
    const LinkedChannelOffer offer = LinkedChannelOfferFor(pChList, pDevList, uSrcChInd, IsGermanLanguage());
    m_header->setText(offer.sHeader);
    // Clearing also drops the old selection, so GetSelChIndex gives -1 until the user chooses
    // again.
    m_list->clear();
    m_list->addItems(offer.slLines);
    iaChIndList = offer.iaChIndList;
    return static_cast<int>(iaChIndList.size());
}

// The chosen line, not the current one: a list taking the focus makes its first line current
// without the user choosing it.
int TSelectWsWdCh_Form::GetSelChIndex() const
{
    // The list keeps its default single selection, so the first item is the only one. The range
    // test then protects the lookup in iaChIndList.
    const QList<QListWidgetItem *> chosen = m_list->selectedItems();
    const int row = chosen.isEmpty() ? -1 : m_list->row(chosen.first());
    return row >= 0 && row < iaChIndList.size() ? iaChIndList[row] : -1;
}

// Uses -1 to stay distinct from the 1 of Ok and double-click; Escape ends with 0.
void TSelectWsWdCh_Form::Abbruch_ButtonClick()
{
    done(-1);
}

void TSelectWsWdCh_Form::RetranslateUi()
{
    RetranslateFormTexts(this);
}

void TSelectWsWdCh_Form::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QDialog::changeEvent(event);
}
