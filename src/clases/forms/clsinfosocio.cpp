/*
 * Shows one member's data in read-only boxes, looked up by the id in txtcidasociad. An id set by
 * the owner and one typed in the box both pass through setPrpllaveasoc() to loadMember(), which
 * empties the boxes and refills them from one joined query. m_key holds the trimmed id last asked
 * for, found or not, and tells a changed id from a box that was merely left.
 */
#include "clsinfosocio.h"

#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/lbtasociado.h"
#include "clases/controls/txttexcarc.h"
#include "db/Connection.h"
#include "services/GlobalState.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

txttexcarc* shownBox(QWidget* parent, const char* name) {
    auto* box = new txttexcarc(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    // Keeps the box out of the tab order, so the keyboard passes over the boxes that only show
    // data.
    box->setFocusPolicy(Qt::NoFocus);
    box->setMinimumWidth(320);
    return box;
}

}  // namespace

clsinfosocio::clsinfosocio(QWidget* parent) : frmformsimple(parent) {
    setObjectName(QStringLiteral("frmInfoSocio"));
    // Without this start() would replace the title set below with vpbc_detaaplica.
    setKeepsOwnCaption(true);
    setWindowTitle(QStringLiteral("Información del ") + globals().vpbc_asociado.trimmed());
    lblCodigo = new QLabel(QStringLiteral("Código"), this);
    lblCodigo->setObjectName(QStringLiteral("lblCodigo"));
    lblIdentificacion = new QLabel(QStringLiteral("Identificación"), this);
    lblIdentificacion->setObjectName(QStringLiteral("lblIdentificacion"));
    lblCentroTrabajo = new QLabel(QStringLiteral("Institución"), this);
    lblCentroTrabajo->setObjectName(QStringLiteral("lblCentroTrabajo"));
    lbtCodigo = new lbtasociado(this);
    lbtCodigo->setObjectName(QStringLiteral("lbtCodigo"));
    lbtIdentificacion = new lbtasociado(this);
    lbtIdentificacion->setObjectName(QStringLiteral("lbtIdentificacion"));
    // Hidden widgets take no room in a layout, so the labels stand alone until a screen shows the
    // words.
    lbtCodigo->hide();
    lbtIdentificacion->hide();

    txtcidasociad = new txttexcarc(this);
    txtcidasociad->setObjectName(QStringLiteral("txtcidasociad"));
    txtcidasociad->setMaxLength(20);
    m_identity = shownBox(this, "txtccedulasoc");
    m_name = shownBox(this, "txtcnombreaso");
    m_known = shownBox(this, "txtcconoccomo");
    m_employer = shownBox(this, "txtcnombinsti");
    m_payroll = shownBox(this, "txtcnombtipop");
    m_status = shownBox(this, "txtcestasocio");
    m_exit = new cmdsalirforma(this);
    m_exit->setObjectName(QStringLiteral("cmdsalirforma"));

    auto* grid = new QGridLayout;
    // Zero spacing makes label and member word read as one caption; a null word leaves just the
    // label.
    auto caption = [this](QLabel* label, lbtasociado* word) {
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        row->addWidget(label);
        if (word) row->addWidget(word);
        row->addStretch();
        return row;
    };
    // Each label goes in at r and its box at r++, so both share a row: lblCodigo and txtcidasociad
    // take row 0, the Estado pair row 6.
    int r = 0;
    grid->addLayout(caption(lblCodigo, lbtCodigo), r, 0);
    grid->addWidget(txtcidasociad, r++, 1);
    grid->addLayout(caption(lblIdentificacion, lbtIdentificacion), r, 0);
    grid->addWidget(m_identity, r++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Nombre"), this), r, 0);
    grid->addWidget(m_name, r++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Conocido como"), this), r, 0);
    grid->addWidget(m_known, r++, 1);
    grid->addLayout(caption(lblCentroTrabajo, nullptr), r, 0);
    grid->addWidget(m_employer, r++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Tipo de Planilla"), this), r, 0);
    grid->addWidget(m_payroll, r++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Estado"), this), r, 0);
    grid->addWidget(m_status, r++, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_exit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(txtcidasociad, &QLineEdit::editingFinished, this, [this] {
        // The signal also comes when the box is left unchanged, and the comparison saves a query
        // then. An emptied box differs from a stored id and so clears the data.
        if (txtcidasociad->value().trimmed() != m_key) setPrpllaveasoc(txtcidasociad->value());
    });
    connect(m_exit, &QPushButton::clicked, this, [this] {
        // The form is only hidden and keeps its data; it is out of the way before the owner moves
        // the focus.
        hide();
        emit exitRequested();
    });
}

bool clsinfosocio::setPrpllaveasoc(const QString& id) {
    m_key = id.trimmed();
    txtcidasociad->setValue(m_key);
    return loadMember(m_key);
}

bool clsinfosocio::loadMember(const QString& id) {
    // Emptied before any check, so a missing connection, an empty id or an unknown member never
    // leaves the previous member's data under the new id.
    for (txttexcarc* box : {m_identity, m_name, m_known, m_employer, m_payroll, m_status}) box->setValue(QString());
    Connection* c = dbOrNull();
    if (!c || id.isEmpty()) return false;
    Cursor rows;
    // The LEFT JOINs keep the member's row when its employer or payroll type has no match; those
    // boxes then stay empty.
    if (!c->exec(QStringLiteral("SELECT m.ccedulasoc, m.cnombrecom, m.cnombreaso, m.cconoccomo, i.cnombinsti, t.cnombtipop,"
                                " m.cestasocio FROM asmaestras m LEFT JOIN asinttrab i ON i.cinstasoc = m.cinstuasoc"
                                " LEFT JOIN astipoplan t ON t.ctipoplani = m.ctipoplani WHERE m.cidasociad = ?"),
                 {id}, &rows) ||
        rows.isEmpty())
        return false;
    const auto text = [&](const char* column) { return rows.value(0, QString::fromLatin1(column)).toString().trimmed(); };
    m_identity->setValue(text("ccedulasoc"));
    m_name->setValue(text("cnombrecom").isEmpty() ? text("cnombreaso") : text("cnombrecom"));
    m_known->setValue(text("cconoccomo"));
    m_employer->setValue(text("cnombinsti"));
    m_payroll->setValue(text("cnombtipop"));
    const QString status = text("cestasocio");
    // An empty status reads as "Activo" and "L" as "Liquidado"; any other code is shown as stored.
    m_status->setValue(status.isEmpty() ? QStringLiteral("Activo") : status == u"L" ? QStringLiteral("Liquidado") : status);
    return true;
}
