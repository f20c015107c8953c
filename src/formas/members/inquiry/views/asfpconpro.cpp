/*
 * Shows one product instance as a form of read-only boxes. The constructor leaves the form part
 * empty; load() reads the row into m_row, writes the heading and adds a box for each listed column
 * that the row has. The form grows inside load(), which therefore expects to run once per screen.
 */
#include "asfpconpro.h"

#include "ProductInstanceRead.h"

#include "core/Decimal.h"
#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace inquiry::views {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
const QString kSystem = QStringLiteral("Mensaje del sistema");

enum class Shown { Amount, Date, Text };
// The column name serves twice: to look up the value, and after "txt" as the object name of its
// box.
struct Field { const char* column; const char* caption; Shown kind; };
// The figures shown, in order; a column the installation lacks is left out.
const Field kFields[] = {
    {"nmtoprinci", "Principal", Shown::Amount},     {"nmtointere", "Intereses", Shown::Amount},
    {"nmtocuotas", "Cuota", Shown::Amount},         {"nsaldoactu", "Saldo actual", Shown::Amount},
    {"dfepagreal", "Pagado hasta", Shown::Date},    {"cestadeduc", "Estado", Shown::Text},
};

// Turns a value into display text by its kind; Text leaves the switch and takes the trimmed return
// at the end.
QString shown(const Value& v, Shown kind) {
    // A null gives an empty box, so a missing amount can be told from a zero one.
    if (v.isNull()) return QString();
    switch (kind) {
    case Shown::Amount: return v.toDecimal().toGroupedString(2);
    case Shown::Date: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case Shown::Text: break;
    }
    return v.toString().trimmed();
}

}  // namespace

asfpconpro::asfpconpro(QWidget* parent) : frmformsimple(parent) {
    setObjectName(QStringLiteral("asfpconpro"));
    setKeepsOwnCaption(true);   // opened by another screen: not the menu option's caption
    setWindowTitle(s("Detalle de productos"));
    m_head = new QLabel(this);
    m_head->setObjectName(QStringLiteral("lblProducto"));
    m_fields = new QFormLayout;
    m_exit = new QPushButton(s("&Salir"), this);
    m_exit->setObjectName(QStringLiteral("cmdSalir"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_head);
    layout->addLayout(m_fields);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_exit);
    layout->addLayout(buttons);
    resize(420, 280);
    connect(m_exit, &QPushButton::clicked, this, &QWidget::close);
}

QString asfpconpro::notFoundMessage() { return s("El producto indicado no existe para el asociado."); }

// Returns true when a row was found and shown. A failed read is logged and reported as an error,
// while an unknown instance just gets an information message.
bool asfpconpro::load() {
    const QStringList& a = arguments();
    if (!readProductInstance(db(), a.value(0), a.value(1), a.value(2), &m_row)) {
        errorlog::recordLast(objectName(), db());
        Dialogs::current().message(sqlErrorMessage(db()), kSystem, Dialogs::Icon::Stop);
        return false;
    }
    // This must come before row 0 is used below, since a successful read may bring no row.
    if (m_row.isEmpty()) {
        Dialogs::current().message(notFoundMessage(), kSystem, Dialogs::Icon::Information);
        return false;
    }
    const QString description = m_row.value(0, QStringLiteral("cdesproduc")).toString().trimmed();
    // The three-string form of arg() replaces the markers in one pass, so a "%2" inside a code or
    // description stays as it is.
    m_head->setText(s("%1 - %2, número %3").arg(a.value(1).trimmed(), description, a.value(2).trimmed()));
    for (const Field& f : kFields) {
        const QString column = QString::fromLatin1(f.column);
        // Checked before value(), because the query selects i.* and the columns depend on the
        // installed table.
        if (!m_row.hasColumn(column)) continue;
        auto* box = new QLineEdit(shown(m_row.value(0, column), f.kind), this);
        box->setObjectName(QStringLiteral("txt") + column);
        box->setReadOnly(true);
        if (f.kind == Shown::Amount) box->setAlignment(Qt::AlignRight);
        m_fields->addRow(s(f.caption), box);
    }
    m_exit->setFocus();
    return true;
}

}  // namespace inquiry::views
