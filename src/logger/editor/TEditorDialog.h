#pragma once
// The base of the configuration window's small modal dialogs: Ok gives modal result 1, the abort
// button, Escape and the title-bar close box give the dialog's cancel result (-1 for most, 3 for
// the two synchronisation-channel pickers). Texts follow the language switch.

#include <QDialog>

class QBoxLayout;
class QPushButton;

class TEditorDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int OK_RESULT = 1;
    static constexpr int CANCEL_RESULT = -1;

    explicit TEditorDialog(int iCancelResult = CANCEL_RESULT, QWidget *parent = nullptr);

    void SetCenterPosition(int iCentreTop, int iCentreLeft);
    void reject() override;

protected:
    // Adds the Ok and abort buttons (with these object names) at the bottom of the layout.
    void AddOkAbortButtons(QBoxLayout *layout, const char *okName, const char *abortName);
    QPushButton *OkButton() const { return m_ok; }
    void changeEvent(QEvent *event) override;

private:
    int m_cancelResult;
    QPushButton *m_ok = nullptr;
};
