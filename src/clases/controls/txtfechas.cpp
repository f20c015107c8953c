/*
 * Edits a date under a fixed mask and converts between its text and a QDate. Leaving the box runs
 * ownCheck(), which accepts a blank box or a text that date() can read, and refuses a half-typed
 * one.
 */
#include "txtfechas.h"

#include "clases/forms/FieldValid.h"
#include "SelectOnFocus.h"

#include "InputMask.h"
#include "core/Dates.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"

#include <QFocusEvent>

namespace {
const QString kMask = QStringLiteral("99/99/9999");
}

txtfechas::txtfechas(QWidget* parent) : QLineEdit(parent) {
    setInputMask(inputmask::toQtMask(kMask));
    watchLeaving(this);
    connect(this, &QLineEdit::textEdited, this, [this] { emit userChanged(); });
}

void txtfechas::setPromodifecha(bool userMayChange) {
    m_userMayChange = userMayChange;
    setReadOnly(!userMayChange);
}

void txtfechas::inicializafecha(const QDate& d) {
    // The first valid date wins: the one given, the working date, then the computer's date.
    QDate preset = d;
    if (!preset.isValid()) preset = globals().vpbdfechahoy;
    if (!preset.isValid()) preset = QDate::currentDate();
    setDate(preset);
}

// The mask's slashes stay in the text when nothing is typed, so only the typed characters are
// judged.
bool txtfechas::isBlank() const { return inputmask::typedText(displayText(), kMask).isEmpty(); }

QDate txtfechas::date() const {
    if (isBlank()) return {};
    return dates::fromDmy(text());
}

bool txtfechas::verifica() const { return isBlank() || date().isValid(); }

void txtfechas::setDate(const QDate& d) {
    // The system's empty date is tested apart from validity, so it shows as a blank box.
    if (!d.isValid() || dates::isEmptyDate(d)) {
        QLineEdit::clear();
        return;
    }
    setText(dates::toDmy(d));
}

bool txtfechas::ownCheck() {
    if (verifica()) return true;
    // The message names no box: its second line is the box's caption.
    Dialogs::current().message(withFieldCaption(QStringLiteral("La fecha digitada no es válida (día/mes/año)"), this),
                               QStringLiteral("Atención"), Dialogs::Icon::Exclamation);
    return false;
}

void txtfechas::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    selectAllOnFocus(this, event);
}
