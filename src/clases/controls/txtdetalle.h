#pragma once
// The numeric box. Its mask gives the digits before and after the point and whether
// thousands are grouped ("999,999,999.99", "9,999,999.99", "99.99", "999"); the value is
// an exact Decimal rounded to the mask's decimals. Typing stops at the mask's digits;
// any other text stays as typed. Commas are read only as thousands separators (groups of
// three), so "12,50" or "1e-7" is no number: leaving the box refuses it with a message
// and keeps the text. Bounds (from the mask unless the screen sets them, changeable at
// any time) are checked when the user leaves the box: a value outside them is refused
// with a message and the focus stays.
//
// userChanged() is emitted for the user's edits only; values set by code emit nothing.
#include "LeaveCheck.h"
#include "core/Decimal.h"

#include <QLineEdit>

class txtdetalle : public QLineEdit, public LeaveCheck {
    Q_OBJECT
    Q_PROPERTY(QString InputMask READ entryMask WRITE setEntryMask)
public:
    explicit txtdetalle(QWidget* parent = nullptr);
    txtdetalle(const QString& mask, QWidget* parent);

    QString entryMask() const { return m_mask; }
    // Changes the mask; bounds not set by the screen follow it. The value is shown again
    // in the new form.
    void setEntryMask(const QString& mask);
    int decimals() const { return m_scale; }

    // The value typed or set (zero for an empty box), rounded to the mask's decimals.
    // An unreadable text reads as zero and is refused on leaving.
    Decimal value() const;
    // Set by code: shown in the mask's form, no userChanged().
    void setValue(const Decimal& v);
    void clear() { setValue(Decimal()); }

    Decimal minimum() const { return m_min; }
    Decimal maximum() const { return m_max; }
    void setMinimum(const Decimal& v) { m_min = v; m_minSet = true; }
    void setMaximum(const Decimal& v) { m_max = v; m_maxSet = true; }
    void setRange(const Decimal& lo, const Decimal& hi) { setMinimum(lo); setMaximum(hi); }
    // Back to the bounds of the mask.
    void resetRange();

    // The text the mask gives a value ("1,234.56").
    QString formatted(const Decimal& v) const;
    // The value a text stands for, rounded to the mask's decimals; none when it is no
    // number of the box (an empty text is zero).
    std::optional<Decimal> readText(const QString& typed) const;

signals:
    void userChanged();

protected:
    bool ownCheck() override;
    void focusInEvent(QFocusEvent* event) override;

private:
    std::optional<Decimal> parsed() const;
    QString m_mask;
    int m_intDigits = 9;
    int m_scale = 2;
    bool m_grouped = true;
    Decimal m_min, m_max;
    bool m_minSet = false, m_maxSet = false;
};
