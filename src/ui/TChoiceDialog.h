#pragma once
#include <QDialog>

// Base of the small modal choice dialogs: the modal result is the choice itself, and every way of
// closing without a choice (the "Abbruch" button, Esc, the window's close button) gives -1.
class TChoiceDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int mrCancel = -1;

    explicit TChoiceDialog(QWidget *parent = nullptr);
    // Re-applies the window's texts in the current language; also on a language change.
    virtual void RetranslateUi();

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    // Whether the dialog opens in the middle of the screen.
    bool m_bCenterOnScreen = true;

protected:
    void changeEvent(QEvent *event) override;
};
