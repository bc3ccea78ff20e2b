/*
 * Collects the channels that fit a telegram data type and lets the user pick one. Init() has to
 * run before each use that should see the current channel list, as the dialog keeps its own copy
 * of captions and indexes. GetSelIndex() then turns the chosen row back into a channel index.
 */
#include "logger/editor/TSelSyncChForm.h"

#include "logger/model/VkrDescHelpers.h"
#include "ui/Language.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace {
constexpr int MAX_LIST_ITEMS = 256;
}

SyncChannelOffer SyncChannelOfferFor(const tDeviceDescList *pDevList, const tChannelDescList *pChList,
                                     uint8_t uTeleDataType, const QString &sLanguage)
{
    SyncChannelOffer offer;
    if (!pChList)
        return offer;
    for (int i = 0; i < MAX_NUM_CHANNELS; ++i) {
        const ChannelDesc_t &ch = (*pChList)[static_cast<std::size_t>(i)];
        if (ch.uChType < enChType_MEAN || ch.uChType > enChType_TIME_AMOUNT || ch.uTele_DataType != uTeleDataType)
            continue;
        QString sCaption;
        GetChDescDetails(pChList, pDevList, static_cast<uint8_t>(i), sLanguage, sCaption);
        // Both lists grow together, so row n of the list box belongs to iaChInd[n]. If only
        // channels 4 and 17 fit, row 1 stands for channel 17.
        offer.iaChInd.append(i);
        offer.slLines.append(sCaption);
    }
    return offer;
}

TSelSyncChForm::TSelSyncChForm(uint8_t uTeleDataType, const QString &sObjectName, QWidget *parent)
    : TEditorDialog(SYNC_CANCEL_RESULT, parent), m_dataType(uTeleDataType)
{
    setObjectName(sObjectName);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("Ch_ListBox"));
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { done(OK_RESULT); });
    auto *top = new QVBoxLayout(this);
    top->addWidget(m_list);
    AddOkAbortButtons(top, "Ok_Button", "Abbruch_Button");
    resize(460, 320);
}

void TSelSyncChForm::Init(const tDeviceDescList *pDevList, const tChannelDescList *pChList)
{
    const SyncChannelOffer offer = SyncChannelOfferFor(pDevList, pChList, m_dataType, Language());
    m_list->clear();
    m_list->addItems(offer.slLines);
    // Clears the current row so that Ok without a click yields CH_DESC_INDEX_NONE.
    m_list->setCurrentRow(-1);
    iaChInd = offer.iaChInd;
}

int TSelSyncChForm::GetSelIndex() const
{
    const int row = m_list->currentRow();
    // The row tests come first because currentItem() is null when no row is current; the last test
    // rejects a row that is current but not selected.
    if (row < 0 || row >= MAX_LIST_ITEMS || row >= iaChInd.size() || !m_list->currentItem()->isSelected())
        return CH_DESC_INDEX_NONE;
    return iaChInd[row];
}
