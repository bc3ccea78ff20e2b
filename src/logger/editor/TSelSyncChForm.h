#pragma once
// The base of the two pickers of the channel that supplies the logger's time or date: lists the
// channels in use whose telegram data type is the picker's one and gives back the chosen index.
// Ok gives modal result 1; abort and the close box give 3.

#include "logger/editor/TEditorDialog.h"
#include "logger/model/VkrTypes.h"

#include <QList>
#include <QStringList>

class QListWidget;

struct SyncChannelOffer {
    QList<int> iaChInd;
    QStringList slLines;
};
// The channels 0 to 99 in use (types 1 to 12) of the telegram data type, with their captions.
SyncChannelOffer SyncChannelOfferFor(const tDeviceDescList *pDevList, const tChannelDescList *pChList,
                                     uint8_t uTeleDataType, const QString &sLanguage);

class TSelSyncChForm : public TEditorDialog
{
    Q_OBJECT
public:
    static constexpr int SYNC_CANCEL_RESULT = 3;

    // Empties the list; without a channel list nothing more. No item is selected afterwards.
    void Init(const tDeviceDescList *pDevList, const tChannelDescList *pChList);
    // The chosen channel index, 255 when none is chosen.
    int GetSelIndex() const;
    QListWidget *Ch_ListBox() const { return m_list; }

protected:
    TSelSyncChForm(uint8_t uTeleDataType, const QString &sObjectName, QWidget *parent);

private:
    uint8_t m_dataType;
    QListWidget *m_list;
    QList<int> iaChInd;
};
