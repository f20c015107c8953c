/*
 * Turns typed text or a search choice into one accepted product. Leaving the box runs lookUp,
 * which accepts the row it finds or empties the box and opens search; search puts the chosen key
 * in the box and calls lookUp again, so the two alternate until a product is accepted or the
 * search is left without a choice. The code, the name and the shown text are set and emptied
 * together, while typedCode reads the box itself, accepted or not.
 */
#include "ProductPicker.h"

#include "clases/controls/PictureButton.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txttexcarc.h"
#include "clases/search/BUSQUEDAS.h"
#include "db/Connection.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

ProductPicker::ProductPicker(QWidget* parent)
    : QObject(parent), m_parent(parent), m_label(new lbtetiquet(QStringLiteral("Producto:"), parent)),
      m_box(new txttexcarc(parent)),
      m_search(pictureButton(parent, QStringLiteral("cmdbusqueda"), QStyle::SP_FileDialogContentsView,
                             QString::fromUtf8("Búsqueda de las Deducciones"))) {
    m_box->setObjectName(QStringLiteral("txtccoddeducc"));
    m_box->setMaxLength(40);
    m_box->setMinimumWidth(280);
    m_label->setBuddy(m_box);
    // Qt emits editingFinished on Enter and also when the focus leaves, so one entry can arrive
    // here twice; the comparison with m_shown stops the second read.
    connect(m_box, &QLineEdit::editingFinished, this, [this] {
        // Leaving the box again with the accepted text asks nothing more.
        if (!m_shown.isEmpty() && m_box->value() == m_shown) return;
        lookUp();
    });
    connect(m_search, &QPushButton::clicked, this, &ProductPicker::search);
}

void ProductPicker::addTo(QGridLayout* grid, int row) {
    grid->addWidget(m_label, row, 0);
    grid->addWidget(m_box, row, 1);
    grid->addWidget(m_search, row, 2);
}

// With clearOnAll false, the text and the accepted product stay behind the disabled controls and
// are there again when one product is chosen.
void ProductPicker::follow(optiongroupqx* group, bool clearOnAll) {
    auto apply = [this, group, clearOnAll] {
        const bool one = group->value() == 2;
        setEnabled(one);
        if (!one && clearOnAll) clear();
    };
    // Run once now so the controls match the option the group already has; the focus moves only on
    // a user's change.
    apply();
    connect(group, &optiongroupqx::userChanged, this, [this, group, apply] {
        apply();
        if (group->value() == 2) m_box->setFocus();
    });
}

void ProductPicker::setEnabled(bool enabled) {
    m_box->setEnabled(enabled);
    m_search->setEnabled(enabled);
}

// The shown text has to go with the code: if it stayed, typing the same text again would be taken
// as accepted and lookUp skipped while the code is empty.
void ProductPicker::clear() {
    m_box->setValue(QString());
    m_code.clear();
    m_name.clear();
    m_shown.clear();
}

QString ProductPicker::typedCode() const {
    static const QRegularExpression blanks(QStringLiteral("\\s"));
    // The cut comes before the blanks are removed: "0012 AHORRO" gives "0012", "12 3 X" gives
    // "123", and a leading blank uses up one of the four places.
    return m_box->value().left(4).remove(blanks);
}

bool ProductPicker::isEmpty() const { return m_box->value().trimmed().isEmpty(); }

void ProductPicker::lookUp() {
    const QString code = typedCode();
    // Dropped before the read, so an empty code, a failed read or an unknown product leaves none
    // accepted.
    m_code.clear();
    m_name.clear();
    m_shown.clear();
    if (code.isEmpty()) return;
    Connection* c = dbOrNull();
    Cursor row;
    const bool read = c && c->exec(QStringLiteral("SELECT ccoddeducc, cdesdeducc FROM decdeducci WHERE ccoddeducc = ?"),
                                   {code}, &row);
    if (!read && c) errorlog::recordLast(m_parent->objectName(), *c);
    if (!read || row.isEmpty()) {
        // Emptied before the search opens, so leaving the search without a choice leaves an empty
        // box, not the rejected text.
        m_box->setValue(QString());
        search();
        return;
    }
    m_code = row.value(0, 0).toString().trimmed();
    m_name = row.value(0, 1).toString().trimmed();
    m_shown = m_code + u' ' + m_name;
    // Code "0012" and name "AHORRO" show as "0012 AHORRO", from which typedCode gets "0012" back.
    m_box->setValue(m_shown);
    // Emitted last, so a connected slot already finds the new code and name.
    emit accepted();
}

void ProductPicker::search() {
    BUSQUEDAS search(m_parent);
    search.prp_nombtabla = QStringLiteral("decdeducci");
    search.prp_campollave = QStringLiteral("ccoddeducc");
    search.prp_columnas = 2;
    search.prp_tiposbusq = QStringLiteral("ccoddeducc,cdesdeducc");
    search.prp_encabezados = QString::fromUtf8("Código Deducción,Descripción");
    search.prp_anchos = QStringLiteral("150,345");
    search.prp_titbusqueda = QString::fromUtf8("Búsqueda de las Deducciones");
    if (search.show() != 1) return;
    m_box->setValue(search.prp_valorllave.toString().trimmed());
    // Text set by code raises no editingFinished, so the lookup is called directly.
    lookUp();
}
