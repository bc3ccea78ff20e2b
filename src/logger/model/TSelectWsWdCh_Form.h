#pragma once
// The linked channel chooser: offers the wind-direction channels for a wind-speed channel and the
// wind-speed channels for a wind-direction channel, and gives back the chosen channel index.

#include "logger/model/VkrTypes.h"

#include <QDialog>
#include <QList>

class QLabel;
class QListWidget;

// Pure part: which channels are offered for a source channel, the header and each line's text.
struct LinkedChannelOffer {
    QString sHeader;
    QList<int> iaChIndList;
    QStringList slLines;
};
LinkedChannelOffer LinkedChannelOfferFor(const ChannelDesc_t *pChList, const DeviceDesc_t *pDevList,
                                         unsigned uSrcChInd, bool bGerman);

class TSelectWsWdCh_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TSelectWsWdCh_Form(QWidget *parent = nullptr);
    // Re-applies the window's texts in the current language; also on a language change.
    void RetranslateUi();

    void SetCenterPosition(int Top, int Left);
    int InitForm(const ChannelDesc_t *pChList, const DeviceDesc_t *pDevList, unsigned uSrcChInd);
    int GetSelChIndex() const;
    void Abbruch_ButtonClick();

private:
    QList<int> iaChIndList;
    QLabel *m_header = nullptr;
    QListWidget *m_list = nullptr;

protected:
    void changeEvent(QEvent *event) override;
};
