/*
 * Finds the path of a signature picture in the database and shows the picture in a label that
 * fills the window. load does all the checking and returns false when there is no member, no
 * readable row or no usable picture, so the label is set only from a picture that loaded.
 */
#include "cafpfirmas.h"

#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

// Mode 1 reads the member's own row; any other value looks up the pair of member and authorised
// person. A missing row still returns true, with an empty path; on false, *path is left untouched.
bool signaturePath(Connection& c, const QString& memberId, const QString& authorisedId, int mode, QString* path) {
    Cursor r;
    const bool ok = mode == 1 ? c.exec(QStringLiteral("SELECT crutafirma FROM asmaestras WHERE cidasociad = ?"), {memberId.trimmed()}, &r)
                              : c.exec(QStringLiteral("SELECT crutafirma FROM caretiross WHERE cidasociad = ? AND ccedulaaut = ?"),
                                       {memberId.trimmed(), authorisedId.trimmed()}, &r);
    if (!ok) return false;
    *path = r.rowCount() ? r.value(0, "crutafirma").toString().trimmed() : QString();
    return true;
}

cafpfirmas::cafpfirmas(QWidget* parent) : frmformsimple(parent) {
    setObjectName(QStringLiteral("cafpfirmas"));
    setKeepsOwnCaption(true);
    setModal(true);
    setWindowFlag(Qt::FramelessWindowHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setScaledContents(true);
    // An explicit minimum overrides the one the layout would take from the pixmap, so a large
    // picture cannot force the window to be larger than wanted.
    m_image->setMinimumSize(1, 1);
    layout->addWidget(m_image, 1);
    auto* hint = new QLabel(QStringLiteral("Oprima ESC para salir, F10 ó Doble Click para aumentar o disminiur la imagen."), this);
    hint->setObjectName(QStringLiteral("lblayuda"));
    layout->addWidget(hint);
    resize(480, 300);
}

QString cafpfirmas::notFoundMessage() { return QStringLiteral("No fue posible encontrar la firma del asociado"); }

bool cafpfirmas::load() {
    const QStringList& a = arguments();
    const QString member = a.value(0).trimmed();
    if (member.isEmpty()) return false;
    QString path;
    // A failed read opens nothing and shows nothing; the statement goes to the error log.
    if (!signaturePath(db(), member, a.value(1), a.value(2).toInt() == 1 ? 1 : 2, &path)) {
        errorlog::recordLast(QStringLiteral("cafpfirmas"), db());
        return false;
    }
    QPixmap picture;
    // The tests run from cheapest to dearest, and load comes last because a file may exist without
    // being a readable image. All three cases end in the same message.
    if (path.isEmpty() || !QFileInfo(path).isFile() || !picture.load(path)) {
        Dialogs::current().message(notFoundMessage(), QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Information);
        return false;
    }
    m_image->setPixmap(picture);
    return true;
}

void cafpfirmas::toggleSize() {
    if (isMaximized()) showNormal();
    else showMaximized();
}

void cafpfirmas::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F10) {
        toggleSize();
        return;
    }
    // Keys other than F10 must reach the base class, or its own key handling would be lost in this
    // window.
    frmformsimple::keyPressEvent(e);
}

void cafpfirmas::mouseDoubleClickEvent(QMouseEvent*) { toggleSize(); }
