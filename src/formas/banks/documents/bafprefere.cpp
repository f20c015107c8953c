/*
 * Shows, in a modal list, the bank documents tied to one reference. The constructor builds the
 * controls and runs the query through read(), which fills m_documents and then reshapes it for
 * display; only then is the grid connected to it. The grid works on that member by pointer, so the
 * cursor must stay in place while the dialog lives. If the query fails, the user gets a message
 * and the dialog still opens, with its list unconnected.
 */
#include "bafprefere.h"

#include "clases/controls/cmdsalirforma.h"
#include "clases/grid/CursorGrid.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Runners.h"
#include "services/SqlErrors.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The status of a document as the bank screens show it.
QString statusWord(const QString& status) {
    // Codes are trimmed before the lookup, so "O " still gives SOLICITUD. A code outside the table
    // is shown as it is, which keeps an unknown status visible instead of blank.
    static const QHash<QString, QString> words = {
        {QStringLiteral("O"), QStringLiteral("SOLICITUD")},      {QStringLiteral("N"), QStringLiteral("NO IMPRESO")},
        {QStringLiteral("I"), QStringLiteral("IMPRESO/NO APL")}, {QStringLiteral("A"), QStringLiteral("APLICADO")},
        {QStringLiteral("C"), QStringLiteral("CONCILIADO")},     {QStringLiteral("U"), QStringLiteral("ANULADO")},
    };
    return words.value(status.trimmed(), status.trimmed());
}

}  // namespace

bafprefere::bafprefere(const QString& reference, const QString& bank, const QString& account, const QString& type,
                       QWidget* parent)
    : frmformsimple(parent) {
    setObjectName(QStringLiteral("bafprefere"));
    setKeepsOwnCaption(true);
    setModal(true);
    setWindowTitle(QStringLiteral("Documentos con la referencia bancaria"));

    // The three texts are filled in by one arg() call, which replaces them together, so a
    // reference that happens to contain "%2" is shown literally and not taken as a marker.
    lblReferencia = new QLabel(QStringLiteral("Referencia: %1    Cuenta: %2    Tipo: %3")
                                   .arg(reference.trimmed(), account.trimmed(), type.trimmed()),
                               this);
    lblReferencia->setObjectName(QStringLiteral("lblReferencia"));
    grdDocumentos = new CursorGrid(this);
    grdDocumentos->setObjectName(QStringLiteral("grdDocumentos"));
    cmdSalir = new cmdsalirforma(this);
    cmdSalir->setObjectName(QStringLiteral("cmdSalir"));

    // read() must finish before the grid gets its source, because it replaces the raw result with
    // a cursor of other column names, and those are the names given to the grid.
    if (read(reference, bank, account, type)) {
        grdDocumentos->setSource(&m_documents);
        // Names, captions and widths are parallel lists of seven entries matched by position; a
        // new column needs an entry in each of them and in the cursor built by read().
        grdDocumentos->setColumns({QStringLiteral("cctabancar"), QStringLiteral("ctipodocum"), QStringLiteral("nnumdocume"),
                                   QStringLiteral("dfecha"), QStringLiteral("nmontomovi"), QStringLiteral("cbenefbanc"),
                                   QStringLiteral("estado")},
                                  {QStringLiteral("Cuenta"), QStringLiteral("Tipo"), QStringLiteral("Número"),
                                   QStringLiteral("Fecha"), QStringLiteral("Monto"), QStringLiteral("Beneficiario"),
                                   QStringLiteral("Estado")},
                                  {110, 45, 90, 85, 110, 230, 110});
    }
    grdDocumentos->horizontalHeader()->setStretchLastSection(true);
    grdDocumentos->setTabKeyNavigation(false);   // a read-only list: Tab leaves it for the exit button
    grdDocumentos->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSalir);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblReferencia);
    layout->addWidget(grdDocumentos);
    layout->addLayout(buttons);
    resize(840, 320);
    setTabOrder(grdDocumentos, cmdSalir);
    // Focus starts in the list, so the keyboard can scroll it at once; Tab then goes to the exit
    // button.
    grdDocumentos->setFocus();
}

// Uses m_documents twice: first for the raw rows of the query, then for the rows as displayed. The
// join returns just those references whose document header exists, and the four texts are trimmed
// as in the label, so the label shows what was searched.
bool bafprefere::read(const QString& reference, const QString& bank, const QString& account, const QString& type) {
    // Without a connection the same message appears, but with no engine text, since there is no
    // connection to ask for it.
    Connection* c = dbOrNull();
    if (!c || !c->exec(QStringLiteral("SELECT h.cctabancar, h.ctipodocum, h.nnumdocume, h.dfechacrea, h.nmontomovi, h.cbenefbanc,"
                                      " h.cstatusmov FROM bareferban r JOIN baencadocu h ON h.cctabancar = r.cctabancar"
                                      " AND h.ctipodocum = r.ctipodocum AND h.nnumdocume = r.nnumdocume"
                                      " WHERE r.crefebanca = ? AND r.ccodibanca = ? AND r.cctabancar = ? AND r.ctipodocum = ?"
                                      " ORDER BY h.dfechacrea DESC, h.nnumdocume DESC"),
                       {reference.trimmed(), bank.trimmed(), account.trimmed(), type.trimmed()}, &m_documents)) {
        Dialogs::current().message(QStringLiteral("No fue posible consultar los documentos de la referencia bancaria.\n")
                                       + (c ? sqlErrorMessage(*c) : QString()),
                                   QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Stop);
        return false;
    }
    // The date part and the status word, as the screens show them.
    Cursor shown({QStringLiteral("cctabancar"), QStringLiteral("ctipodocum"), QStringLiteral("nnumdocume"), QStringLiteral("dfecha"),
                      QStringLiteral("nmontomovi"), QStringLiteral("cbenefbanc"), QStringLiteral("estado")});
    // Columns are read by position, so the numbers 0 to 6 follow the SELECT list. The time is
    // dropped only now, after the query has sorted on it: of two documents of the same day, the
    // one of 14:30 still stands above the one of 09:15.
    for (int r = 0; r < m_documents.rowCount(); ++r)
        shown.append(Cursor::Row{m_documents.value(r, 0), m_documents.value(r, 1), m_documents.value(r, 2),
                         m_documents.value(r, 3).toDateTime().date(), m_documents.value(r, 4), m_documents.value(r, 5),
                         statusWord(m_documents.value(r, 6).toString())});
    // The new cursor replaces the one it was built from, so this has to wait until the loop has
    // read the last raw row.
    m_documents = std::move(shown);
    return true;
}

void bafprefere::list(const QString& reference, const QString& bank, const QString& account, const QString& type,
                      QWidget* parent) {
    // The dialog lives on the stack and exec() blocks until it is closed, so its rows are released
    // on return. The outcome of exec() is not used.
    bafprefere dialog(reference, bank, account, type, parent);
    dialog.exec();
}
