#pragma once
#include <QStringList>
#include <QWidget>

class QPushButton;
class QTextEdit;

// The list of the configuration check's violations, one line each. Not modal: the user keeps it
// open beside the configuration window while correcting the configuration. Give the configuration
// window as parent so that the list stays usable while that window runs modally.
class TCfgErrorList_Form : public QWidget
{
    Q_OBJECT
public:
    explicit TCfgErrorList_Form(QWidget *parent = nullptr);
    // Re-applies the window's texts in the current language; also on a language change.
    void RetranslateUi();

    // Replaces the list by lines; shows the window when there is at least one. Without lines an
    // open window stays open, empty.
    void ShowErrors(const QStringList &lines);
    QStringList Errors() const;

    void OK_ButtonClick();

    QTextEdit *RichEdit1;
    QPushButton *OK_Button;

protected:
    void changeEvent(QEvent *event) override;
};
