#pragma once
// Caller comments of one bill: find the bill, read and add comments, print them.
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>
#include "comments_engine.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

class frmREComments : public QWidget {
    Q_OBJECT
public:
    explicit frmREComments(QWidget *parent = nullptr);

public slots:
    // Hand-offs: fills the bill from CommentsName, CommentsControl and CommentsBillNo.
    void InitiateComments();
    // Looks up the bill in txtBillNo and loads its comments.
    void txtBillNo_LostFocus();
    void cmdClearScreen_Click();
    void cmdSave_Click();
    void cmdPrint_Click();
    void cmdExit_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void txtBillNo_Change();
    void txtContact_LostFocus();
    void LoadComments();
    void showSelectedComment();
    void setCommentText(const QString &text, bool saved);
    bool leavingForButton(QEvent *focusOut) const;

    QLineEdit *txtBillNo = nullptr;
    QLineEdit *txtName = nullptr;
    QLineEdit *txtControl = nullptr;
    QLineEdit *txtContact = nullptr;
    QPlainTextEdit *txtComment = nullptr;
    QTableWidget *dtgComments = nullptr;
    QPushButton *cmdClearScreen = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdExit = nullptr;

    bool BusyFlag = false;
    bool CommentSaved = false;
    QString OwnerName;
    std::optional<CommentsBill> bill_;
    QList<CallerComment> comments_;
    // The saved comment the comment box was last filled with, as the box holds it.
    std::optional<QString> shownSaved_;
};
