/*
 * Builds the whole dialog in its constructor from a single read of the member's row; nothing is
 * read again, so later changes to the row show only in a new window.
 */
#include "clsinfoadicio.h"

#include "services/GlobalState.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

clsinfoadicio::clsinfoadicio(const QString& memberId, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("clsinfoadicio"));
    // Qt deletes the dialog once it closes, accept() included, so it must be created with new and
    // not used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Información adicional del ") + globals().vpbc_asociado.trimmed());
    Cursor r;
    if (Connection* c = dbOrNull())
        c->execTolerant(QStringLiteral("SELECT cidasociad, cnombrecom, cinfoadici, cmensaofic FROM asmaestras WHERE cidasociad = ?"),
                        {memberId.trimmed()}, &r);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(r.value(0, 0).toString().trimmed() + QStringLiteral("  ") + r.value(0, 1).toString().trimmed(), this));
    // The numbers are positions in the SELECT list, 2 for cinfoadici and 3 for cmensaofic;
    // reordering the columns means changing them here too.
    for (const auto& [name, caption, column] :
         {std::tuple{"edtinfoadici", "Información adicional", 2}, std::tuple{"edtmensaofic", "Mensaje", 3}}) {
        layout->addWidget(new QLabel(QString::fromUtf8(caption), this));
        auto* box = new QPlainTextEdit(r.value(0, column).toString(), this);
        box->setObjectName(QString::fromLatin1(name));
        box->setReadOnly(true);
        layout->addWidget(box, 1);
    }
    auto* close = new QPushButton(QStringLiteral("Cerrar"), this);
    close->setObjectName(QStringLiteral("cmdcerrar"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(480, 360);
}
