#pragma once
#include "core/AutoDetectResult.h"

#include <QDialog>
#include <QList>

#include <functional>

class QLabel;
class QPushButton;
class QTextEdit;

// The About box: name, version, logo, the maker's web and mail links and the used modules. The mail
// link composes a mail to the maker's support listing the instruments of the last search.
class TAbout_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TAbout_Form(QWidget *parent = nullptr);

    // Copies rows 0..iHigh (-1: none) of the results.
    void SetFoundDevices(const QList<TAutoDetectDevPara> &rows, int iHigh);
    const QList<TAutoDetectDevPara> &FoundDevices() const { return m_FoundDevices; }

    void WebLink_LabelClick();
    void Email_LabelClick();
    void RetranslateUi();

    // Hands a URL to the desktop; true when it took it. Replaceable in tests.
    std::function<bool(const QString &)> OpenUrl;

    QLabel *Title_Label;
    QLabel *Version_Label;
    QLabel *Logo_Image;
    QLabel *WebLink_Label;
    QLabel *Email_Label;
    QTextEdit *UsedModules_Info_RichEdit;
    QPushButton *Ok_Button;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FillUsedModules();
    void SetLinkLook(QLabel *label, bool bHot);

    QList<TAutoDetectDevPara> m_FoundDevices;
};
