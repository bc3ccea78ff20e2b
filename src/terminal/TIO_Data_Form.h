#pragma once
#include <QWidget>

class QPlainTextEdit;
class QSplitter;
class QToolBar;
class QToolButton;

// Shows the bytes a link sends and receives, as text and as hexadecimal. The reader thread of
// whichever window owns a link writes the lines; this window only clears and saves them.
class TIO_Data_Form : public QWidget
{
    Q_OBJECT
public:
    explicit TIO_Data_Form(QWidget *parent = nullptr);
    // Re-applies the window's texts in the current language; also on a language change.
    void RetranslateUi();

    void ToolButton1Click();  // clear both views
    void ToolButton2Click();  // save the text view, then the hexadecimal view

    // Saves one view's lines in Windows-1252 with CR LF after each; asks before replacing a file.
    // Returns true when a file was written.
    bool SaveView(const QPlainTextEdit *view, const QString &title);

    // The name a chosen file name is saved under: its extension replaced by ".txt".
    static QString WithTxtExtension(const QString &fileName);

    QToolBar *ToolBar1;
    QToolButton *ToolButton1;
    QToolButton *ToolButton2;
    QSplitter *Splitter1;
    QPlainTextEdit *IO_ASCII_RichEdit;
    QPlainTextEdit *IO_BINAER_RichEdit;

protected:
    void changeEvent(QEvent *event) override;
};
