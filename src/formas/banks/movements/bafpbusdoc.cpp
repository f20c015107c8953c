/*
 * Runs the modal search for a bank document and hands back its key as text. The constructor builds
 * the controls and makes a first search, so the list is filled before the dialog appears. Each
 * search turns the typed criteria into a MovementReads query inside the caller's filter and
 * replaces m_documents, the cursor the grid shows. Accepting a row writes m_key with keyText(),
 * and choose() returns it after the dialog closes. The grid, accept() and the query share one
 * column order, with account, type and number first.
 */
#include "bafpbusdoc.h"

#include "MovementRules.h"

#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/grid/CursorGrid.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

bafpbusdoc::bafpbusdoc(int origin, movements::MovementReads& reads, SqlFilter filter, QWidget* parent)
    : frmformsimple(parent), m_origin(origin), m_reads(reads), m_filter(std::move(filter)) {
    setObjectName(QStringLiteral("bafpbusdoc"));
    setKeepsOwnCaption(true);
    setModal(true);
    setWindowTitle(QStringLiteral("Búsqueda de Movimientos Bancarios"));

    auto named = [this](auto* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    TxtCuenta = named(new txttexcarc(this), "TxtCuenta");
    TxtCuenta->setMaxLength(20);
    CmbTipoDoc = named(new cmbingrsql(this), "CmbTipoDoc");
    // This item carries an empty code, which search() passes on as an empty type, and an empty
    // criterion means any type.
    CmbTipoDoc->addBoundItem(QStringLiteral("(Todos)"), QString());
    // The long annulment and inversion names are used here from the start, whatever the calling
    // screen's own type box reads at that moment.
    for (const auto& [description, code] : movements::mat_tiposdocums(true)) CmbTipoDoc->addBoundItem(description, code);
    CmbTipoDoc->setValue(QString());
    TxtNumero = named(new txttexcarc(this), "TxtNumero");
    // Fourteen digits fit both the qint64 that search() converts to and the 15 places the number
    // takes in the key.
    TxtNumero->setMaxLength(14);
    TxtNumero->setEntryMask(QStringLiteral("99999999999999"));
    TxtFecDesde = named(new txtfechas(this), "TxtFecDesde");
    TxtFecHasta = named(new txtfechas(this), "TxtFecHasta");
    TxtBenefic = named(new txttexcarc(this), "TxtBenefic");
    TxtBenefic->setMaxLength(50);
    CmdBuscar = named(new QPushButton(QStringLiteral("&Buscar"), this), "CmdBuscar");
    GrdDocumen = named(new CursorGrid(this), "GrdDocumen");
    CmdAceptar = named(new QPushButton(QStringLiteral("&Aceptar"), this), "CmdAceptar");
    CmdCancelar = named(new QPushButton(QStringLiteral("&Cancelar"), this), "CmdCancelar");

    auto* criteria = new QGridLayout;
    criteria->addWidget(new QLabel(QStringLiteral("N° Cuenta:"), this), 0, 0);
    criteria->addWidget(TxtCuenta, 0, 1);
    criteria->addWidget(new QLabel(QStringLiteral("Tipo Doc.:"), this), 0, 2);
    criteria->addWidget(CmbTipoDoc, 0, 3);
    criteria->addWidget(new QLabel(QStringLiteral("Documento:"), this), 0, 4);
    criteria->addWidget(TxtNumero, 0, 5);
    criteria->addWidget(new QLabel(QStringLiteral("Desde:"), this), 1, 0);
    criteria->addWidget(TxtFecDesde, 1, 1);
    criteria->addWidget(new QLabel(QStringLiteral("Hasta:"), this), 1, 2);
    criteria->addWidget(TxtFecHasta, 1, 3);
    criteria->addWidget(new QLabel(QStringLiteral("Nombre:"), this), 1, 4);
    criteria->addWidget(TxtBenefic, 1, 5);
    criteria->addWidget(CmdBuscar, 1, 6);

    // The grid gets the address of the member, so search() must move new rows into m_documents
    // itself and not point the grid at a local cursor that dies on return.
    GrdDocumen->setSource(&m_documents);
    GrdDocumen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab then leaves the grid for the next control in the tab order below, where it would
    // otherwise walk through the cells.
    GrdDocumen->setTabKeyNavigation(false);
    GrdDocumen->horizontalHeader()->setStretchLastSection(true);
    GrdDocumen->installEventFilter(this);
    // The clicked index is ignored; accept() works from the grid's current row, the same as for
    // Enter and the button.
    connect(GrdDocumen, &QAbstractItemView::doubleClicked, this, [this] { accept(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdAceptar);
    buttons->addWidget(CmdCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(criteria);
    layout->addWidget(GrdDocumen);
    layout->addLayout(buttons);
    resize(900, 420);

    connect(CmdBuscar, &QPushButton::clicked, this, [this] { search(); });
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { accept(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { reject(); });
    setTabOrder(TxtCuenta, CmbTipoDoc);
    setTabOrder(CmbTipoDoc, TxtNumero);
    setTabOrder(TxtNumero, TxtFecDesde);
    setTabOrder(TxtFecDesde, TxtFecHasta);
    setTabOrder(TxtFecHasta, TxtBenefic);
    setTabOrder(TxtBenefic, CmdBuscar);
    setTabOrder(CmdBuscar, GrdDocumen);
    setTabOrder(GrdDocumen, CmdAceptar);
    setTabOrder(CmdAceptar, CmdCancelar);
    // Comes after the grid has its source and the controls exist, since search() reads them all.
    // With nothing typed, this lists the first documents in key order up to the default limit.
    search();
    TxtCuenta->setFocus();
}

bool bafpbusdoc::search() {
    movements::MovementReads::Criteria k;
    k.account = TxtCuenta->value();
    k.type = CmbTipoDoc->value().toString();
    // Empty text converts to 0, which the criteria take as any number.
    k.number = TxtNumero->value().trimmed().toLongLong();
    k.from = TxtFecDesde->date();
    k.to = TxtFecHasta->date();
    k.beneficiary = TxtBenefic->value();
    Cursor found;
    if (!m_reads.searchDocuments(m_filter, k, &found)) {
        Dialogs::current().message(QStringLiteral("Se produjo una inconsistencia al buscar los movimientos bancarios.\n") +
                                       (dbOrNull() ? sqlErrorMessage(*dbOrNull()) : QString()),
                                   QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Stop);
        return false;
    }
    // Replaced only after a successful read, so a failed search leaves the former list in place
    // and still selectable.
    m_documents = std::move(found);
    GrdDocumen->setColumns({QStringLiteral("cctabancar"), QStringLiteral("ctipodocum"), QStringLiteral("nnumdocume"),
                            QStringLiteral("dfecha"), QStringLiteral("nmontomovi"), QStringLiteral("cbenefbanc"),
                            QStringLiteral("cstatusmov")},
                           {QStringLiteral("Cuenta"), QStringLiteral("Tipo"), QStringLiteral("Documento"), QStringLiteral("Fecha"),
                            QStringLiteral("Monto"), QStringLiteral("Nombre"), QStringLiteral("Estado")},
                           {120, 45, 100, 85, 120, 260, 55});
    GrdDocumen->refresh();
    return true;
}

// Without a current row, for instance on an empty list, nothing happens and the dialog stays open.
// Columns 0, 1 and 2 must remain account, type and number, because they are read by position.
// Account 100, type CKS and number 45 give a key of 21 characters: 3, 3 and 15.
void bafpbusdoc::accept() {
    const int r = GrdDocumen->currentRow();
    if (r < 0 || r >= m_documents.rowCount()) return;
    m_key = movements::keyText(m_documents.value(r, 0).toString(), m_documents.value(r, 1).toString(),
                               m_documents.value(r, 2).toInt());
    frmformsimple::accept();
}

bool bafpbusdoc::eventFilter(QObject* watched, QEvent* event) {
    if (watched == GrdDocumen && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            // The key stops here; passed on, Enter could also reach the dialog's own handling,
            // which presses its default button.
            return true;
        }
    }
    return frmformsimple::eventFilter(watched, event);
}

// The dialog lives on the stack and works on its own copy of the filter, but keeps a reference to
// reads. The key is returned by value before the dialog is destroyed. Cancelling gives a null
// QString, which callers test with isEmpty().
QString bafpbusdoc::choose(int origin, movements::MovementReads& reads, const SqlFilter& filter, QWidget* parent) {
    bafpbusdoc dialog(origin, reads, filter, parent);
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.prp_llavebusqueda();
}
