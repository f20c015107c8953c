/*
 * Extends the asfpnacion row of the simple catalogues with a flag, a demonym, a country of origin
 * and a default mark. The constructor picks up the controls that the spec has produced and adds a
 * button and a picture of its own; load reads the origins and the flag folder. The met_ overrides
 * run the base step and then bring the button or the picture into line with it. The path box is
 * the only record of the flag, and showFlag derives the picture from it. On saving,
 * met_validsalvar checks the entries and met_procpossalv moves the default mark.
 */
#include "asfpnacion.h"

#include "SimpleCatalogues.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/shacuadro3.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "services/Runners.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {

const QString kErrorTitle = QStringLiteral("E r r o r ");
// Serves as the length of the path box and as the limit in pickFlag, so both follow the column.
constexpr int kFlagPathLength = 50;   // asnacional.cbanderana

CatalogueSpec nationalities() {
    CatalogueSpec s = members::simpleCatalogue(QStringLiteral("asfpnacion"));
    // The columns of these four fields are already in the row's update list; the fields give them
    // their values.
    s.fields.push_back({QStringLiteral("txtcbanderana"), QStringLiteral("Ruta de la Bandera:"), FieldKind::Text,
                        kFlagPathLength, {}, QStringLiteral("cbanderana")});
    s.fields.push_back({QStringLiteral("txtcsufijonac"), QStringLiteral("Gentilicio:"), FieldKind::Text, 20, {},
                        QStringLiteral("csufijonac")});
    s.fields.push_back({QStringLiteral("chkpaispredet"), QStringLiteral("País Predeterminado"), FieldKind::Check, 0, {},
                        QStringLiteral("paispredet")});
    s.fields.push_back({QStringLiteral("cmbccodigo"), QStringLiteral("Código Igualación INS"), FieldKind::Combo, 30, {},
                        QStringLiteral("ccodigo")});
    // Leaving the code box pads it without a message, so an empty box becomes "000":
    // the save refuses it. The save's own checks replace the required fields.
    s.padEmptyCode = true;
    s.codeAtSave = CatalogueCodeRule::Refused;
    // Drops the description that the row had made required, since met_validsalvar tests the name
    // itself with its own message.
    s.requiredColumns.clear();
    s.printThroughDialog = true;
    s.formSet = true;
    return s;
}

// The test for empty is needed because zero zeros would equal a length of zero. "000" is true,
// "010" is false.
bool isAllZeros(const QString& s) { return !s.isEmpty() && s.count(u'0') == s.size(); }

}  // namespace

asfpnacion::asfpnacion(QWidget* parent) : CatalogueScreen(nationalities(), parent) {
    // The base constructor has already made the controls from the spec, so they can be looked up
    // here. The names must match those given in nationalities.
    m_flagPath = control<txttexcarc>(QStringLiteral("txtcbanderana"));
    m_flagPath->setReadOnly(true);
    m_flagPath->setFocusPolicy(Qt::NoFocus);
    m_default = control<checkboxqx>(QStringLiteral("chkpaispredet"));
    m_origin = control<cmbingrsql>(QStringLiteral("cmbccodigo"));

    m_picker = new QPushButton(QStringLiteral("Bandera..."), frame());
    m_picker->setObjectName(QStringLiteral("cmdbandera"));
    // Keeps Enter from pressing this button when the screen is in a dialog.
    m_picker->setAutoDefault(false);
    m_picture = new QLabel(frame());
    m_picture->setObjectName(QStringLiteral("imgbandera"));
    m_picture->setFixedSize(120, 80);
    m_picture->setFrameShape(QFrame::Box);
    m_picture->setScaledContents(true);
    auto* grid = fields()->grid();
    grid->addWidget(m_picture, 0, 2, 4, 1, Qt::AlignTop | Qt::AlignRight);
    grid->addWidget(m_picker, 4, 2, Qt::AlignRight);
    // Button and picture are not fields of the spec, so the button is placed in the tab chain by
    // hand: origin, picker, then the first maintenance button.
    QWidget::setTabOrder(m_origin, m_picker);
    QWidget::setTabOrder(m_picker, grp()->button(MaintenanceGroup::First));

    connect(m_picker, &QPushButton::clicked, this, [this] { pickFlag(); });
    connect(m_default, &checkboxqx::userChanged, this, [this] { defaultToggled(); });
}

bool asfpnacion::load() {
    if (!CatalogueScreen::load()) return false;
    Cursor origins;
    // A result of 0 is treated as a failed read, and the screen does not open without its list of
    // origins.
    if (sqlqry(QStringLiteral("SELECT cDescripci, ccodigo FROM asNaciona1 ORDER BY ccodigo"), {}, &origins) == 0) {
        Dialogs::current().message(QStringLiteral("Error al seleccionar los Paises de Origen\n") + lastSqlError(),
                                   QStringLiteral("Mensaje de error"), Dialogs::Icon::Exclamation);
        return false;
    }
    m_origin->setRowSource(origins, {QStringLiteral("cdescripci")}, QStringLiteral("ccodigo"));
    // May be empty; pickFlag and showFlag then use paths as they stand.
    m_flagFolder = fun_traevalor(QStringLiteral("gecompania"), {}, QStringLiteral("crutabande")).toString().trimmed();
    return true;
}

void asfpnacion::met_actuobjssql() {
    // The base fills the boxes first, because showFlag reads the path from its box.
    CatalogueScreen::met_actuobjssql();
    showFlag();
}

void asfpnacion::met_desactvobjs() {
    CatalogueScreen::met_desactvobjs();
    m_picker->setEnabled(false);
}

void asfpnacion::met_actuobjsinc() {
    // Taken before the base step, which prepares the boxes for a new country and would lose the
    // choice.
    const int shownOrigin = m_origin->currentIndex();
    CatalogueScreen::met_actuobjsinc();
    m_origin->setCurrentIndex(shownOrigin);
    m_picker->setEnabled(true);
    showFlag();
}

void asfpnacion::met_actuobjsmod() {
    CatalogueScreen::met_actuobjsmod();
    m_picker->setEnabled(true);
}

void asfpnacion::pickFlag() {
    // An empty answer passes both tests below and empties the path box and the picture.
    const QString chosen = Dialogs::current().openFileLabelled(
        QStringLiteral("Banderas"), m_flagFolder, QStringLiteral("Gif (*.gif)"),
        {QStringLiteral("Banderas"), QStringLiteral("Abrir Banderas")});
    QString stored = chosen;
    // A picture of the flag folder is kept by its path inside the folder, so the path
    // fits its column wherever the folder lies.
    if (!chosen.isEmpty() && !m_flagFolder.isEmpty()) {
        // With the folder /banderas, /banderas/eu/x.gif is kept as eu/x.gif, while /otros/x.gif
        // would become ../otros/x.gif and keeps its full path. On Windows a file on another drive
        // comes back absolute, which the second test catches.
        const QString inside = QDir(m_flagFolder).relativeFilePath(chosen);
        if (!inside.startsWith(QLatin1String("..")) && !QDir::isAbsolutePath(inside)) stored = inside;
    }
    // Measured after the shortening, so a long full path can still fit: 50 characters pass, 51 are
    // refused and leave the box empty.
    if (stored.size() > kFlagPathLength) {
        Dialogs::current().message(QStringLiteral("La ruta de la bandera no puede tener más de %1 caracteres.\n%2")
                                       .arg(kFlagPathLength)
                                       .arg(chosen),
                                   QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Exclamation);
        stored.clear();
    }
    m_flagPath->setValue(stored);
    showFlag();
}

void asfpnacion::showFlag() {
    const QString path = m_flagPath->value();
    QPixmap flag;
    if (!path.isEmpty()) {
        // The reverse of pickFlag: a relative path is joined to the flag folder, an absolute one
        // is used as it is.
        const QString file = (QDir::isAbsolutePath(path) || m_flagFolder.isEmpty()) ? path : QDir(m_flagFolder).filePath(path);
        flag.load(file);
    }
    // Covers an empty path as well as a file that is missing or unreadable, so the flag of the
    // country shown before does not linger.
    if (flag.isNull())
        m_picture->clear();
    else
        m_picture->setPixmap(flag);
}

void asfpnacion::defaultToggled() {
    Cursor marked;
    const int r = sqlqry(QStringLiteral("SELECT cnombnacio FROM asnacional WHERE paispredet = ? ORDER BY cnacionaso"),
                         {QStringLiteral("S")}, &marked);
    // A failed read asks nothing; the save still keeps a single default.
    if (r != 1 || marked.isEmpty()) return;
    // Nothing is written here; the answer only decides the state of the box, and the table changes
    // at the save.
    const bool change = Dialogs::current().question(
        QStringLiteral("El pais predeterminado es  ") + marked.value(0, 0).toString().trimmed() +
            QStringLiteral("\nDesea cambiarlo"),
        QStringLiteral("Mensaje del sistema"), Dialogs::YesNo, Dialogs::No);
    if (!change) m_default->setChecked(false);
}

bool asfpnacion::met_validsalvar() {
    // Ends every refused check the same way, with the message and the focus on the code box. Only
    // the first failure is reported.
    auto refuseWith = [this](const QString& text, const QString& title) {
        Dialogs::current().message(text, title, Dialogs::Icon::Information);
        setFocusTo(codeBox());
        return false;
    };
    // Tests what the box holds, and the next check tests code() for zeros, so both an empty box
    // and the "000" left by padding are refused.
    const QString typed = fields()->value(QStringLiteral("cnacionaso")).toString().trimmed();
    if (typed.isEmpty()) return refuseWith(QStringLiteral(" El codigo es incorrecto "), kErrorTitle);
    if (isAllZeros(code())) return refuseWith(spec().emptyCode.text, spec().emptyCode.title);
    if (fields()->value(QStringLiteral("csufijonac")).toString().trimmed().isEmpty())
        return refuseWith(QStringLiteral(" La denominación es Incorrecta "), kErrorTitle);
    if (fields()->value(QStringLiteral("cnombnacio")).toString().trimmed().isEmpty())
        return refuseWith(QStringLiteral(" El nombre del País "), kErrorTitle);
    return true;
}

// Runs within the save, for a new country and a changed one alike. Returning false reports the
// failure to the save, with the reason left in prp_cmensajein instead of being shown here.
bool asfpnacion::met_procpossalv(MaintenanceAction) {
    if (!m_default->isChecked()) return true;
    // This country is now the default: every other mark goes in the same commit.
    if (sqlejec(nullptr, QStringLiteral("UPDATE asnacional SET paispredet = ? WHERE paispredet = ? AND cnacionaso <> ?"),
                {QStringLiteral("N"), QStringLiteral("S"), code()}) == 1)
        return true;
    prp_cmensajein = QStringLiteral("No fue posible quitar la marca del país predeterminado anterior.\n") + lastSqlError();
    return false;
}
