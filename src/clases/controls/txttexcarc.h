#pragma once
// The character box. MaxLength limits the text, in whole characters (one outside the BMP
// counts once and is never cut in half); Format holds the system's format codes
// ("!" upper case, "K" the whole text selected on entry); InputMask is written in the
// system's notation (see InputMask.h) and may change while the screen runs. The screen's
// Valid runs when the user leaves the box (LeaveCheck).
//
// A key the box refuses is told, not swallowed: a letter where the mask takes a digit
// gives the numeric box's message, and a telephone box (setTelephone) takes only the
// characters a telephone number is written with.
//
// userChanged() is emitted for the user's edits only; text set by code emits nothing.
#include "LeaveCheck.h"

#include <QLineEdit>

class txttexcarc : public QLineEdit, public LeaveCheck {
    Q_OBJECT
    Q_PROPERTY(QString InputMask READ entryMask WRITE setEntryMask)
    Q_PROPERTY(QString Format READ format WRITE setFormat)
    Q_PROPERTY(int MaxLength READ maxLength WRITE setMaxLength)
public:
    explicit txttexcarc(QWidget* parent = nullptr);

    QString entryMask() const { return m_mask; }
    void setEntryMask(const QString& mask);
    QString format() const { return m_format; }
    void setFormat(const QString& format);
    void setMaxLength(int length);
    int maxLength() const;
    // The telephone box: digits, blanks, "-", "+", "(" and ")"; any other key is refused
    // with kTelephoneMessage.
    void setTelephone(bool on) { m_telephone = on; }
    bool isTelephone() const { return m_telephone; }

    static const QString kNotANumber;        // a letter where the mask takes a digit
    static const QString kTelephoneMessage;  // a key a telephone number has no place for

    // The text as the screens store it: what was typed (under a mask, up to the last
    // filled position) without trailing blanks.
    virtual QString value() const;
    // Set by code: no userChanged(). Without a mask, cut to MaxLength whole characters.
    void setValue(const QString& text);

signals:
    void userChanged();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyMask();
    QString m_mask;
    QString m_format;
    int m_maxLength = 32767;
    bool m_telephone = false;
};

// The character box of the general library.
using textboxqx = txttexcarc;
