#pragma once
// The date box: day/month/year with a four-digit year ("27/12/2026"). An empty box, or
// the system's empty date, is no date. promodifecha says whether the user may change the
// date; inicializafecha presets it (the working date unless another is given); verifica
// answers whether the text is a date or empty. Leaving the box with a text that is not a
// date is refused with a message.
//
// userChanged() is emitted for the user's edits only; dates set by code emit nothing.
#include "LeaveCheck.h"

#include <QDate>
#include <QLineEdit>

class txtfechas : public QLineEdit, public LeaveCheck {
    Q_OBJECT
    Q_PROPERTY(bool promodifecha READ promodifecha WRITE setPromodifecha)
public:
    explicit txtfechas(QWidget* parent = nullptr);

    bool promodifecha() const { return m_userMayChange; }
    void setPromodifecha(bool userMayChange);
    // Presets the date: the working date (vpbdfechahoy, today when it is not set) unless
    // another is given.
    void inicializafecha(const QDate& d = {});
    // True when the box holds a date or nothing.
    bool verifica() const;

    // The date in the box; invalid (null) when empty or not a date.
    QDate date() const;
    // Set by code: an invalid date or the system's empty date empties the box.
    void setDate(const QDate& d);
    void clear() { setDate(QDate()); }
    bool isBlank() const;

signals:
    void userChanged();

protected:
    bool ownCheck() override;
    void focusInEvent(QFocusEvent* event) override;

private:
    bool m_userMayChange = true;
};
