#pragma once
// The edit box: several lines of text; valor() is its text as screens save it (without
// trailing blanks). userChanged() is emitted for the user's edits only.
#include <QPlainTextEdit>

class clseditbox : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(QString valor READ valor WRITE setValor)
public:
    explicit clseditbox(QWidget* parent = nullptr);
    QString valor() const;
    // Set by code: no userChanged().
    void setValor(const QString& text);

signals:
    void userChanged();

private:
    bool m_settingByCode = false;
};
