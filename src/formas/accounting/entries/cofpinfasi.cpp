/*
 * Builds a read-only form of six boxes, a user and a time stamp for each of three events, entirely
 * in the constructor. The values are turned into text once, userText() adding the name kept in
 * geadminusu and stampText() blanking a stamp that holds no date, and nothing is refreshed
 * afterwards.
 */
#include "cofpinfasi.h"

#include "core/Dates.h"
#include "services/Runners.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// "CODE - Name", or the code alone when the user has no row; empty for no user.
QString userText(const QString& code) {
    // The trimmed code is both the lookup key and the text shown. A blank code returns before the
    // lookup, so an entry never modified or posted costs no query for that user.
    const QString c = code.trimmed();
    if (c.isEmpty()) return {};
    const QString name = fun_traevalor(QStringLiteral("geadminusu"), QStringLiteral("ccodigousu = ?"),
                                       QStringLiteral("cnomusuari"), {c})
                             .toString();
    return name.isEmpty() ? c : c + QStringLiteral(" - ") + name;
}

// A stamp can be missing in two ways, as an invalid QDateTime or as the empty date that
// dates::isEmptyDate() recognises; both leave the box blank.
QString stampText(const QDateTime& dt) { return dt.isValid() && !dates::isEmptyDate(dt) ? dates::toDmyHms(dt) : QString(); }

}  // namespace

cofpinfasi::cofpinfasi(QWidget* caller, const QString& cusuariosi, const QDateTime& dfechacrea,
                       const QString& cusumodifi, const QDateTime& dfechamodi, const QString& cusuaplica,
                       const QDateTime& dfechaapli)
    : frmformsimple(caller) {
    setObjectName(QStringLiteral("cofpinfasi"));
    setKeepsOwnCaption(true);
    setWindowTitle(QStringLiteral("Información General del Asiento"));
    auto* form = new QFormLayout;
    // The captions carry accents and so are read as UTF-8, while the object names are plain ASCII.
    // Rows appear in the order of the calls below.
    auto box = [this, form](const char* name, const char* caption, const QString& value) {
        auto* b = new QLineEdit(value, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setReadOnly(true);
        b->setMinimumWidth(260);
        form->addRow(QString::fromUtf8(caption), b);
    };
    box("txtcusuariosi", "Usuario que lo creó:", userText(cusuariosi));
    box("txtdfechacrea", "Fecha de creación:", stampText(dfechacrea));
    box("txtcusumodifi", "Usuario que lo modificó:", userText(cusumodifi));
    box("txtdfechamodi", "Fecha de modificación:", stampText(dfechamodi));
    box("txtcusuaplica", "Usuario que lo aplicó:", userText(cusuaplica));
    box("txtdfechaapli", "Fecha de aplicación:", stampText(dfechaapli));
    auto* ok = new QPushButton(QStringLiteral("Aceptar"), this);
    ok->setObjectName(QStringLiteral("cmdaceptar"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(ok, 0, Qt::AlignRight);
}
