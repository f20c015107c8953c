#include "txtdetalle.h"

#include "clases/forms/FieldValid.h"
#include "SelectOnFocus.h"

#include "services/Dialogs.h"

#include <QFocusEvent>
#include <QValidator>

namespace {

// Stops typing at the mask's width (integer digits before the point, decimals after it)
// and drops no other key: a key dropped from between others changed the number ("1e-7"
// became "17", "1a-2" became "12"). What is not a number of the mask stays as typed and
// is refused, with a message, when the user leaves the box.
class NumberValidator : public QValidator {
public:
    NumberValidator(const txtdetalle* box, int intDigits, int scale, QObject* parent)
        : QValidator(parent), m_box(box), m_int(intDigits), m_scale(scale) {}
    State validate(QString& input, int&) const override {
        int intCount = 0, fracCount = 0;
        bool point = false;
        for (const QChar c : input) {
            if (c == u'.') point = true;
            else if (c.isDigit()) ++(point ? fracCount : intCount);
        }
        if (intCount > m_int || fracCount > m_scale) return Invalid;
        return m_box->readText(input) ? Acceptable : Intermediate;
    }

private:
    const txtdetalle* m_box;
    int m_int, m_scale;
};

Decimal maxOfMask(int intDigits, int scale) {
    Decimal::Raw raw = 1;
    for (int i = 0; i < intDigits + Decimal::kScale; ++i) raw *= 10;
    Decimal::Raw step = 1;
    for (int i = 0; i < Decimal::kScale - scale; ++i) step *= 10;
    return Decimal::fromRaw(raw - step);
}

}  // namespace

txtdetalle::txtdetalle(QWidget* parent) : txtdetalle(QStringLiteral("999,999,999.99"), parent) {}

txtdetalle::txtdetalle(const QString& mask, QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    watchLeaving(this);
    connect(this, &QLineEdit::textEdited, this, [this] { emit userChanged(); });
    setEntryMask(mask);
}

void txtdetalle::setEntryMask(const QString& mask) {
    const Decimal keep = value();
    m_mask = mask;
    const qsizetype point = mask.indexOf(u'.');
    const QString intPart = point < 0 ? mask : mask.left(point);
    const QString fracPart = point < 0 ? QString() : mask.mid(point + 1);
    m_intDigits = int(intPart.count(u'9') + intPart.count(u'#'));
    if (m_intDigits == 0) m_intDigits = 1;
    m_scale = std::min(int(fracPart.count(u'9') + fracPart.count(u'#')), Decimal::kScale);
    m_grouped = intPart.contains(u',');
    delete validator();
    setValidator(new NumberValidator(this, m_intDigits, m_scale, this));
    if (!m_minSet) m_min = -maxOfMask(m_intDigits, m_scale);
    if (!m_maxSet) m_max = maxOfMask(m_intDigits, m_scale);
    setValue(keep);
}

void txtdetalle::resetRange() {
    m_minSet = m_maxSet = false;
    m_min = -maxOfMask(m_intDigits, m_scale);
    m_max = maxOfMask(m_intDigits, m_scale);
}

QString txtdetalle::formatted(const Decimal& v) const {
    const Decimal r = v.rounded(m_scale);
    return m_grouped ? r.toGroupedString(m_scale) : r.toString(m_scale);
}

std::optional<Decimal> txtdetalle::readText(const QString& typed) const {
    const QString t = typed.trimmed();
    if (t.isEmpty() || t == u'-') return Decimal();
    // Plain figures only: the exponent forms Decimal reads are no amount a user types.
    if (t.contains(u'e', Qt::CaseInsensitive)) return std::nullopt;
    auto d = Decimal::parse(t);
    if (!d) return std::nullopt;
    return d->rounded(m_scale);
}

std::optional<Decimal> txtdetalle::parsed() const { return readText(text()); }

Decimal txtdetalle::value() const { return parsed().value_or(Decimal()); }

void txtdetalle::setValue(const Decimal& v) { setText(formatted(v)); }

bool txtdetalle::ownCheck() {
    const auto v = parsed();
    if (v && *v >= m_min && *v <= m_max) {
        setValue(*v);
        return true;
    }
    const QString text = v ? QStringLiteral("El valor debe estar entre %1 y %2")
                                 .arg(formatted(m_min), formatted(m_max))
                           : QStringLiteral("El valor digitado no es un número válido");
    // The message names no box: its second line is the box's caption.
    Dialogs::current().message(withFieldCaption(text, this), QStringLiteral("Atención"), Dialogs::Icon::Exclamation);
    return false;
}

void txtdetalle::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    selectAllOnFocus(this, event);
}
