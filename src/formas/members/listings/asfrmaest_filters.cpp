// The member listing's value ranges and the controls that go with one box (the bank, the
// number of children, the card number, the collection procedure, the closing date,
// client 0114's province, canton and district, client 0336's subsidy box).
#include "FocusOutAction.h"
#include "asfrmaest.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace members::listing {

namespace {
QString u(const char* t) { return QString::fromUtf8(t); }
}  // namespace

// Each range works in one pattern: the "..." button opens a hidden panel, leaving the upper field
// checks the pair, and a valid pair closes the panel, ticks the box and paints the button. The
// three boxes must already be in m_boxes, each inside a parent with a QHBoxLayout, because both
// are used here without a check.
void asfrmaest::wireRanges(QWidget* filters) {
    auto* layout = filters->layout();
    // The fields arrive without a parent and belong to the panel from here on. The label also
    // picks the wording by its case: "a" puts a leading "De" before the fields, so ages read "De
    // 18 a 30", while "A" gives only the word between the two amounts.
    const auto pair = [&](QWidget* low, QWidget* high, const char* label, QWidget** panelOut) {
        auto* panel = new QWidget(filters);
        auto* row = new QHBoxLayout(panel);
        row->setContentsMargins(0, 0, 0, 0);
        if (QString::fromLatin1(label) == u("a")) row->addWidget(new QLabel(u("De"), panel));
        low->setParent(panel);
        high->setParent(panel);
        row->addWidget(low);
        row->addWidget(new QLabel(u(label), panel));
        row->addWidget(high);
        panel->hide();
        layout->addWidget(panel);
        *panelOut = panel;
    };
    txtedadA12 = new QSpinBox;
    txtedadA12->setObjectName(u("txtedadA12"));
    txtedadB12 = new QSpinBox;
    txtedadB12->setObjectName(u("txtedadB12"));
    for (QSpinBox* s : {txtedadA12, txtedadB12}) s->setRange(0, 999);
    pair(txtedadA12, txtedadB12, "a", &ageRange);
    TxtSabrmin = new txtdetalle(u("999,999,999.99"), nullptr);
    TxtSabrmin->setObjectName(u("TxtSabrmin"));
    TxtSabrmax = new txtdetalle(u("999,999,999.99"), nullptr);
    TxtSabrmax->setObjectName(u("TxtSabrmax"));
    pair(TxtSabrmin, TxtSabrmax, "A", &grossRange);
    TxtSanemin = new txtdetalle(u("999,999,999.99"), nullptr);
    TxtSanemin->setObjectName(u("TxtSanemin"));
    TxtSanemax = new txtdetalle(u("999,999,999.99"), nullptr);
    TxtSanemax->setObjectName(u("TxtSanemax"));
    pair(TxtSanemin, TxtSanemax, "A", &netRange);
    // With the upper amounts starting at the top, a user can type only a minimum: 5000 against an
    // untouched 999999999 passes the order check below, where an upper amount of zero would be
    // refused.
    for (txtdetalle* high : {TxtSabrmax, TxtSanemax}) high->setValue(Decimal(999999999));

    struct Range {
        const char* box;
        const char* button;
        QWidget* panel;
        QWidget* low;
        QWidget* high;
        bool age;
    };
    // The table copies the panel pointers, so it has to come after the pair() calls that set them.
    // The lambdas below take each row by value, since the array itself is gone when the method
    // returns.
    const Range ranges[] = {{"Check19", "cmdo19", ageRange, txtedadA12, txtedadB12, true},
                            {"Check26", "cmd026", grossRange, TxtSabrmin, TxtSabrmax, false},
                            {"Check27", "cmdo27", netRange, TxtSanemin, TxtSanemax, false}};
    for (const Range& r : ranges) {
        checkboxqx* box = m_boxes.value(u(r.box));
        auto* button = new QPushButton(u("..."), box->parentWidget());
        button->setObjectName(u(r.button));
        button->setFixedWidth(26);
        static_cast<QHBoxLayout*>(box->parentWidget()->layout())->insertWidget(1, button);
        paint(button, false);
        m_buttons.insert(u(r.button), button);
        // Opening the age range starts again from 0 and 0; the amount ranges reopen with the
        // values last entered.
        connect(button, &QPushButton::clicked, this, [this, r] {
            if (r.age) {
                txtedadA12->setValue(0);
                txtedadB12->setValue(0);
            }
            r.panel->show();
            r.low->setFocus();
        });
        // The check hangs on the upper field alone, so the pair is judged when the user leaves it.
        // A focus loss that comes once the panel is hidden is ignored; otherwise it would tick a
        // box the user has just cleared.
        new FocusOutAction(r.high, [this, r, box, button] {
            if (!r.panel->isVisible()) return;
            // Equal limits are accepted: 30 to 30 passes, 30 to 29 is refused. The cast to
            // txtdetalle holds because only the age row has spin boxes, and that row takes the
            // other branch.
            const bool below = r.age ? txtedadB12->value() < txtedadA12->value()
                                     : static_cast<txtdetalle*>(r.high)->value() < static_cast<txtdetalle*>(r.low)->value();
            if (below) {
                Dialogs::current().message(r.age ? u("La Segunda Fecha no puede ser menor a la Primera")
                                                 : u("El monto maximo no debe ser manor al minimo"),
                                           u("Validando..."), Dialogs::Icon::Information);
                // The focus is still moving to another widget while this runs, so the return to
                // the field is queued until the move is over. With the field as context object,
                // the call is dropped if the field is destroyed first.
                QMetaObject::invokeMethod(r.high, [w = r.high] { w->setFocus(); }, Qt::QueuedConnection);
                return;
            }
            r.panel->hide();
            box->setChecked(true);
            paint(button, true);
            if (r.age) recompute();
        });
        // Clearing the box puts the ages back to 0 but leaves the amounts in their fields, and
        // choices() reads those whether or not the box is ticked. A tick made here opens nothing;
        // the button does that.
        connect(box, &checkboxqx::userChanged, this, [this, r, box, button] {
            if (box->isChecked()) return;
            r.panel->hide();
            paint(button, false);
            if (r.age) {
                txtedadA12->setValue(0);
                txtedadB12->setValue(0);
            }
        });
    }
}

// Needs the "filtros" widget with its layout, the boxes in m_boxes and the cursors in m_open to be
// ready, as none of them is checked.
void asfrmaest::wireCompanions() {
    QWidget* filters = findChild<QWidget*>(u("filtros"));
    auto* layout = filters->layout();
    // Each list starts hidden and is registered by name in m_combos, where choices() looks it up.
    // An empty source skips the filling and leaves the items to the caller.
    const auto combo = [&](const char* name, const QString& source, int shown = 0, int code = 1) {
        auto* c = new QComboBox(filters);
        c->setObjectName(u(name));
        if (!source.isEmpty()) fillCombo(c, source, shown, code);
        c->hide();
        layout->addWidget(c);
        m_combos.insert(u(name), c);
        return c;
    };
    // Qt emits toggled for changes made by code as well, so the control also follows a box that
    // run() unticks.
    const auto companion = [&](const char* box, QWidget* w) {
        checkboxqx* b = m_boxes.value(u(box));
        connect(b, &QAbstractButton::toggled, w, &QWidget::setVisible);
    };
    companion("chktramite", combo("cmbtramite", u("Cur_tramites")));
    QComboBox* closings = combo("cmbdfeccierre", QString());
    closings->setToolTip(u("Seleccione una fecha de cierre para generar la información histórica"));
    // The text is only for display; the item data keeps the full date and time, which choices()
    // returns as the closing date.
    for (const Cursor::Row& r : m_open.combos.at(u("Cur_dfeccierre")).rows())
        closings->addItem(r[0].toDate().toString(u("dd/MM/yyyy")), r[0].toDateTime());
    companion("chkhistoricos", closings);
    QComboBox* bank = combo("CmbBanco", u("CurBancos_0122"), 0, 1);
    // Items and cursor rows are matched by position. Item 0 keeps the text fillCombo gave it, and
    // items beyond the last row are left alone.
    for (int i = 0; i < bank->count(); ++i) {
        const Cursor& rows = m_open.combos.at(u("CurBancos_0122"));
        if (i < rows.rowCount() && i > 0) bank->setItemText(i, rows.value(i, 0).toString().trimmed());
    }
    QComboBox* delivered = combo("cmb_carne", QString());
    delivered->addItem(u("SI"), u("S"));
    delivered->addItem(u("NO"), u("N"));
    // Adding the first item to an empty list selects it, so the selection is removed again; until
    // the user picks SI or NO, choices() gives an empty string.
    delivered->setCurrentIndex(-1);
    companion("Check51", delivered);
    // The bank: "Bancos" shown while the account column is ticked, the list while both.
    checkboxqx* accounts = m_boxes.value(u("Check39"));
    checkboxqx* banks = m_boxes.value(u("Check50"));
    banks->hide();
    connect(accounts, &checkboxqx::userChanged, this, [accounts, banks, bank] {
        banks->setVisible(accounts->isChecked());
        if (!accounts->isChecked()) bank->hide();
    });
    connect(banks, &checkboxqx::userChanged, this, [this, banks, bank] {
        bank->setVisible(banks->isChecked());
        recompute();
    });
    // The number of children: an operator and a number while ticked.
    cmboperrelac = combo("cmboperrelac", QString());
    for (const char* op : {">", ">=", "=", "<", "<="}) cmboperrelac->addItem(u(op), u(op));
    // Index 2 is "=". Ticking or clearing Check35 goes back to it, while the number typed stays.
    cmboperrelac->setCurrentIndex(2);
    txtcanthij = new QSpinBox(filters);
    txtcanthij->setObjectName(u("txtcanthij"));
    txtcanthij->setRange(0, 99999);
    txtcanthij->hide();
    layout->addWidget(txtcanthij);
    connect(m_boxes.value(u("Check35")), &checkboxqx::userChanged, this, [this] {
        const bool on = m_boxes.value(u("Check35"))->isChecked();
        cmboperrelac->setVisible(on);
        txtcanthij->setVisible(on);
        cmboperrelac->setCurrentIndex(2);
    });
    // The card number of clients 0424, 0379 and 0444.
    txtcarne = new QLineEdit(filters);
    txtcarne->setObjectName(u("txtcarne"));
    txtcarne->setMaxLength(15);
    txtcarne->hide();
    layout->addWidget(txtcarne);
    checkboxqx* card = m_boxes.value(u("chkCarne"));
    CmdCarne = new QPushButton(u("..."), card->parentWidget());
    CmdCarne->setObjectName(u("CmdCarne"));
    CmdCarne->setFixedWidth(26);
    CmdCarne->setEnabled(false);
    static_cast<QHBoxLayout*>(card->parentWidget()->layout())->insertWidget(1, CmdCarne);
    // The tick only enables the button; the field itself appears on the click.
    connect(CmdCarne, &QPushButton::clicked, this, [this] {
        txtcarne->show();
        txtcarne->setFocus();
    });
    // Clearing the box also empties the field, so no earlier card number is left for choices() to
    // read.
    connect(card, &checkboxqx::userChanged, this, [this, card] {
        CmdCarne->setEnabled(card->isChecked());
        if (card->isChecked()) return;
        paint(CmdCarne, false);
        txtcarne->clear();
        txtcarne->hide();
    });
    // Client 0114's province, canton and district.
    cmbprovincia = combo("cmbprovincia", QString());
    cmbcanton = combo("cmbcanton", QString());
    cmbdistrito = combo("cmbdistrito", QString());
    // Column 0 is shown and column 2 is the code under which the cantons are looked up. The first
    // province becomes current by itself, so choices() reports a province code even with Check42
    // clear; the tick is reported separately.
    for (const Cursor::Row& r : m_open.provinces.rows()) cmbprovincia->addItem(r[0].toString().trimmed(), r[2].toString().trimmed());
    // The list is emptied before the query, so after a failure it stays empty instead of showing
    // places of another zone. The chain goes one step at a time: leaving the province loads the
    // cantons, leaving the canton loads the districts.
    const auto under = [this](QComboBox* from, QComboBox* into, int length, const char* failure) {
        into->clear();
        Cursor rows;
        if (!zonesUnder(db(), from->currentData().toString(), length, &rows)) {
            Dialogs::current().message(u(failure), u("Mensaje del Sistema"), Dialogs::Icon::Stop);
            return;
        }
        for (const Cursor::Row& r : rows.rows()) into->addItem(r[0].toString().trimmed(), r[1].toString().trimmed());
    };
    new FocusOutAction(cmbprovincia, [this, under] { under(cmbprovincia, cmbcanton, 10, "Problemas al intentar obtener los cantones"); });
    new FocusOutAction(cmbcanton, [this, under] { under(cmbcanton, cmbdistrito, 13, "Problemas al intentar obtener los distritos"); });
    const std::pair<const char*, QComboBox*> places[] = {{"Check42", cmbprovincia}, {"Check43", cmbcanton}, {"Check44", cmbdistrito}};
    for (const auto& [name, list] : places) {
        list->setEnabled(false);
        checkboxqx* b = m_boxes.value(u(name));
        connect(b, &QAbstractButton::toggled, list, [list](bool on) {
            list->setEnabled(on);
            list->setVisible(on);
        });
    }
    // Client 0336's subsidy box follows "Condición Laboral".
    connect(m_boxes.value(u("Check11")), &checkboxqx::userChanged, this, [this] {
        const bool shown = m_ctx.installation.isClient({"0336"}) && m_boxes.value(u("Check11"))->isChecked();
        m_boxes.value(u("Chk_subsidio"))->setVisible(shown);
        m_buttons.value(u("Cmdo_subsidio"))->setVisible(shown);
    });
}

}  // namespace members::listing
