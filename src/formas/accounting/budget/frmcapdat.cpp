/*
 * Captures the two accounts of a transfer and reports the user's decision by signals. Searching is
 * left to the onSearch callback, which receives the side and the box to fill. Neither button hides
 * the form or clears its boxes; that is up to whoever receives accepted() or back().
 */
#include "frmcapdat.h"

#include "clases/controls/PictureButton.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/txtcuecont.h"
#include "services/Dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

frmcapdat::frmcapdat(QWidget* parent) : frmformsimple(parent) {
    setObjectName(QStringLiteral("frmcapdat"));
    setKeepsOwnCaption(true);
    setWindowTitle(QStringLiteral("Captura datos"));
    // Taking the close button off the title bar leaves the form's own buttons as the offered way
    // out, so the receiver gets a signal.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowCloseButtonHint);
    auto* grid = new QGridLayout;
    // Builds one line of the form and hands its box back through out. The reference captures are
    // sound because the lambda is used only inside the constructor.
    const auto side = [&](int row, const QString& caption, const char* box, const char* search, txtcuecont** out) {
        auto* b = new txtcuecont(this);
        b->setObjectName(QString::fromLatin1(box));
        auto* l = new lbtetiquet(caption, this);
        l->setBuddy(b);
        auto* s = pictureButton(this, QString::fromLatin1(search), QStyle::SP_FileDialogContentsView, QStringLiteral("Buscar"));
        grid->addWidget(l, row, 0);
        grid->addWidget(b, row, 1);
        grid->addWidget(s, row, 2);
        *out = b;
        // This inner lambda runs long after the constructor, so it captures row and b by value.
        // Row 0 becomes side 1 and row 1 side 2. The test matters because calling an empty
        // std::function throws.
        connect(s, &QPushButton::clicked, this, [this, row, b] {
            if (onSearch) onSearch(row + 1, b);
        });
    };
    side(0, QStringLiteral("Cuenta Sale:"), "Txtcuecont1", "Command1", &Txtcuecont1);
    side(1, QStringLiteral("Cuenta Entra:"), "Txtcuecont2", "Command2", &Txtcuecont2);
    cmdaplica = pictureButton(this, QStringLiteral("cmdaplica"), QStyle::SP_DialogApplyButton,
                              QStringLiteral("Captura las cuentas para definir disponibles"));
    cmdsalir = pictureButton(this, QStringLiteral("cmdsalir"), QStyle::SP_ArrowBack, QStringLiteral("Regeresa a la venta anterior"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdaplica);
    buttons->addWidget(cmdsalir);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    resize(420, 120);

    connect(cmdaplica, &QPushButton::clicked, this, [this] {
        const QString origin = accountOf(Txtcuecont1), destination = accountOf(Txtcuecont2);
        // Both accounts are needed: if either is empty the message is shown, no signal is sent and
        // the typed text stays.
        if (origin.isEmpty() || destination.isEmpty()) {
            Dialogs::current().message(QStringLiteral("Debe de ingresar las dos cuentas"), QStringLiteral("Mensaje del sistema"),
                                       Dialogs::Icon::Stop);
            return;
        }
        emit accepted(origin, destination);
    });
    connect(cmdsalir, &QPushButton::clicked, this, [this] { emit back(); });
}

void frmcapdat::clearAccounts() {
    Txtcuecont1->setValue(QString());
    Txtcuecont2->setValue(QString());
}

QString frmcapdat::accountOf(const txtcuecont* box) {
    // The dashes are removed from a copy, only to test for content: a box with nothing but dashes
    // and spaces gives an empty string, while "1101-001" is returned with its dash.
    const QString v = box->value().trimmed();
    return QString(v).remove(u'-').trimmed().isEmpty() ? QString() : v;
}
