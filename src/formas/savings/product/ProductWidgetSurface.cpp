/*
 * Carries values and states between the product screen's live widgets and rules that know a
 * control only by its name. The widgets are looked up once, at construction, into a map keyed by
 * name, and a call for a name that is not in it does nothing or gives an empty answer. Reading and
 * writing pick their conversion from the kind the screen's field table gives the control, so the
 * casts rely on that table agreeing with the real widget classes. Captions and labels are reached
 * through the form instead, while focus and the banner go to handlers the screen may install.
 */
#include "ProductWidgetSurface.h"

#include "ProductScreenFields.h"

#include "clases/controls/botonbuscacuenta.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/forms/FieldPanel.h"
#include "core/Text.h"
#include "schema/savings/ProductColumns.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace sp = schema::product;
namespace ps = product_screen;

namespace {

// Tells whether a control's value travels as a whole number. txtprioridad is accepted by name,
// before the column lookup; another control counts only when a column is bound to it and that
// column is Whole or BigWhole. value() and set() both ask here, so a number goes back in the form
// it was read.
bool numberColumn(const QString& control) {
    if (control == QLatin1String("txtprioridad")) return true;
    const sp::ProductColumn* c = sp::columnOfControl(control);
    return c && (c->def.kind == schema::ColumnKind::Whole || c->def.kind == schema::ColumnKind::BigWhole);
}

}  // namespace

ProductWidgetSurface::ProductWidgetSurface(QWidget* root, FieldForm* form) : m_form(form) {
    // The form's own widget wins, and the search under the root serves controls the form does not
    // hold. A name found in neither place stays out of the map. Lookups are lower-cased but these
    // keys are not, so the table's names must be in lower case to be found.
    for (const ps::ControlDef& c : ps::controls()) {
        QWidget* w = form->widget(c.name);
        if (!w) w = root->findChild<QWidget*>(c.name);
        if (w) m_widgets.insert(c.name, w);
    }
}

Value ProductWidgetSurface::value(const QString& control) const {
    const QString name = control.toLower();
    QWidget* w = widget(name);
    const ps::ControlDef* def = ps::control(name);
    if (!w || !def) return {};
    switch (def->kind) {
    case FieldKind::Check: return Value(static_cast<checkboxqx*>(w)->value());
    case FieldKind::Option: return Value(static_cast<optiongroupqx*>(w)->value());
    case FieldKind::Combo: {
        const Value v = static_cast<cmbingrsql*>(w)->value();
        // A null passes through unconverted, so that "nothing chosen" stays distinct from a
        // number.
        return numberColumn(name) && !v.isNull() ? Value(v.toInt()) : v;
    }
    case FieldKind::Amount: return Value(static_cast<txtdetalle*>(w)->value());
    case FieldKind::Date: {
        const QDate d = static_cast<txtfechas*>(w)->date();
        return d.isValid() ? Value(d) : Value();
    }
    case FieldKind::Spin: return Value(qint64(static_cast<QSpinBox*>(w)->value()));
    case FieldKind::Memo: return Value(static_cast<QPlainTextEdit*>(w)->toPlainText());
    case FieldKind::Button:
    case FieldKind::Caption: return {};
    default: break;
    }
    // A character box gives what was typed (under a mask, without the mask's blanks).
    auto* box = qobject_cast<txttexcarc*>(w);
    const QString text = box ? box->value() : qobject_cast<QLineEdit*>(w) ? static_cast<QLineEdit*>(w)->text() : QString();
    // Blank or non-numeric text parses to 0: " 12 " reads as 12 and an empty box as 0, not as
    // null.
    if (numberColumn(name)) return Value(text.trimmed().toLongLong());
    return Value(text);
}

void ProductWidgetSurface::set(const QString& control, const Value& v) {
    const QString name = control.toLower();
    QWidget* w = widget(name);
    const ps::ControlDef* def = ps::control(name);
    if (!w || !def) return;
    switch (def->kind) {
    case FieldKind::Check: static_cast<checkboxqx*>(w)->setValue(int(v.toInt())); return;
    case FieldKind::Option: static_cast<optiongroupqx*>(w)->setValue(int(v.toInt())); return;
    case FieldKind::Combo: {
        auto* combo = static_cast<cmbingrsql*>(w);
        // Null or blank text clears the choice instead of searching for an empty code. Other
        // values are first given the type value() returns: a number for a number column, trimmed
        // text otherwise.
        if (v.isNull() || (v.isText() && v.toString().trimmed().isEmpty())) combo->setCurrentIndex(-1);
        else combo->setValue(numberColumn(name) ? Value(v.toInt()) : Value(v.toString().trimmed()));
        return;
    }
    case FieldKind::Amount: static_cast<txtdetalle*>(w)->setValue(v.toDecimal()); return;
    case FieldKind::Date: static_cast<txtfechas*>(w)->setDate(v.toDate()); return;
    case FieldKind::Spin: {
        auto* spin = static_cast<QSpinBox*>(w);
        // A spin box has no empty state, so null is shown as its minimum.
        spin->setValue(v.isNull() ? spin->minimum() : int(v.toInt()));
        return;
    }
    case FieldKind::Memo: static_cast<QPlainTextEdit*>(w)->setPlainText(v.toString()); return;
    case FieldKind::Button:
    case FieldKind::Caption: return;
    default: break;
    }
    auto* box = qobject_cast<txttexcarc*>(w);
    if (!box) return;
    if (name == QLatin1String("txtcoddedu")) {
        // Four digits with leading zeros; blank while there is no code.
        const qint64 n = v.isText() ? v.toString().trimmed().toLongLong() : v.toInt();
        // The text " 42 " and the number 42 both end as "0042", while blank text parses to 0 and
        // empties the box.
        box->setValue(n == 0 ? QString() : text::padLeft(QString::number(n), 4));
    } else if (numberColumn(name)) {
        // Null empties the box whereas 0 is shown as "0", though value() reads both back as 0.
        box->setValue(v.isNull() ? QString() : QString::number(v.isText() ? v.toString().trimmed().toLongLong() : v.toInt()));
    } else {
        box->setValue(v.toString());
    }
}

bool ProductWidgetSurface::editable(const QString& control) const {
    QWidget* w = widget(control);
    // Qt also reports a widget as disabled while a parent is, so a control inside a disabled page
    // is not editable here whatever setEditable() last asked for.
    return w && w->isEnabled();
}

void ProductWidgetSurface::setEditable(const QString& control, bool on) {
    if (QWidget* w = widget(control)) w->setEnabled(on);
}

void ProductWidgetSurface::setShown(const QString& control, bool on) {
    const QString name = control.toLower();
    QWidget* w = widget(name);
    if (!w) return;
    // The request is remembered because Qt's own visibility also depends on the parents: a control
    // on a page that is not in front is invisible, yet still shown as far as the rules go. shown()
    // answers from this map.
    m_shown.insert(name, on);
    if (m_form->panelOf(name)) m_form->setShown(name, on);
    else w->setVisible(on);
}

// After the event loop: a focus asked for while the user leaves another box (a rule run
// by the leaving) comes after the focus the leaving gives.
void ProductWidgetSurface::focus(const QString& control) {
    QPointer<QWidget> w = widget(control);
    if (!w) return;
    // The widget may be destroyed before the timer fires. As the timer's context object it then
    // cancels the call, and the QPointer tested inside turns null.
    QTimer::singleShot(0, w, [this, w] {
        if (!w) return;
        if (focusHandler) focusHandler(w);
        else w->setFocus(Qt::OtherFocusReason);
    });
}

void ProductWidgetSurface::setCaption(const QString& control, const QString& text) {
    if (lbtetiquet* l = m_form->label(control.toLower())) l->setText(text);
}

void ProductWidgetSurface::setLabelShown(const QString& control, bool on) {
    if (lbtetiquet* l = m_form->label(control.toLower())) l->setVisible(on);
}

void ProductWidgetSurface::setMask(const QString& control, const QString& mask, std::optional<Decimal> maximum) {
    auto* box = qobject_cast<txtdetalle*>(widget(control));
    if (!box) return;
    box->setEntryMask(mask);
    // With no maximum given, no bound is sent to the box, only the mask.
    if (maximum) box->setMaximum(*maximum);
}

void ProductWidgetSurface::setItems(const QString& control, const ProductListItems& items) {
    auto* combo = qobject_cast<cmbingrsql*>(widget(control));
    if (!combo) return;
    combo->clearItems();
    for (const auto& [text, code] : items) combo->addBoundItem(text, code);
}

Value ProductWidgetSurface::firstEntry(const QString& control) const {
    auto* combo = qobject_cast<cmbingrsql*>(widget(control));
    if (!combo || combo->count() == 0) return {};
    // The code is read through the current entry, so the first one is made current for a moment
    // and the former index, -1 included, is put back.
    const int was = combo->currentIndex();
    combo->setCurrentIndex(0);
    const Value first = combo->value();
    combo->setCurrentIndex(was);
    return first;
}

void ProductWidgetSurface::setHeader(const QString& text) {
    if (headerHandler) headerHandler(text);
}

bool ProductWidgetSurface::openSearch(const QString& button, const AccountFilter& filter) {
    auto* search = qobject_cast<botonbuscacuenta*>(widget(button));
    if (!search) return false;
    // The condition and its bound values are replaced together on each opening, since the values
    // belong to that condition and an earlier filter must not linger on the button.
    search->filtro_cuenta = filter.condition;
    search->filtro_params = filter.params;
    return search->buscar();
}
