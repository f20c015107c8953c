#pragma once
// Savings and contribution products (decdeducci): the catalogue screen that creates and
// keeps products, on the maintenance group cmgmantenimie over the record's column list.
//
//   DCFPDEDUCC (this form, modal, its own set of cursors shared with its form group)
//     lblNombreDE  the banner "code: description", shown on pages 2 and 3
//     PgfDeducciones  page 1 "Opciones principales", 2 "Más opciones...",
//                     3 "Otros parámetros ": every control of the record's metadata
//                     (ProductScreenFields), in frames of boxes and of check boxes;
//                     page 3 also holds the authorised users' grid grdUsuarios
//     cmgmantenimie1, then the tip label lbtDescripTip
//   form group: frmVerDerechos0503, FrmVerTasasInteres, frmVerCargos0503 (ProductPopup)
//
// The screen is thin: what it reads at opening is ProductSetup, the row to controls and
// back ProductReader / ProductWriter over ProductControls, the editing states of each
// mode ProductModes (with met_desactiradios, ProductRadios), the save and delete rules
// ProductSaveRules, the priority ProductPriority, the authorised users AuthorisedUsers
// and dcfpautous. The click and leave rules of each page plug in through
// ProductPageRules (one object per page).
#include "ProductColumnList.h"
#include "ProductModes.h"
#include "ProductPageRules.h"
#include "ProductReader.h"
#include "ProductSetup.h"
#include "ProductWidgetSurface.h"
#include "ProductWriter.h"

#include "clases/forms/FieldPanel.h"
#include "clases/forms/frmsimplenor.h"
#include "clases/maintenance/MaintenanceCallbacks.h"

#include <array>
#include <memory>
#include <optional>

class CursorGrid;
class FormGroup;
class ProductPopup;
class QLabel;
class QTabWidget;
class cmgmantenimie;
namespace product_popups {
enum class Kind;
}

class dcfpdeducc : public frmsimplenor, public MaintenanceCallbacks {
    Q_OBJECT
public:
    explicit dcfpdeducc(QWidget* parent = nullptr);
    ~dcfpdeducc() override;

    cmgmantenimie* grp() const { return m_grp; }
    const FieldForm& form() const { return m_form; }
    ProductWidgetSurface& surface() { return *m_surface; }
    QTabWidget* pages() const { return PgfDeducciones; }
    QLabel* banner() const { return lblNombreDE; }
    CursorGrid* usersGrid() const { return grdUsuarios; }
    ProductPopup* popup(product_popups::Kind kind) const;
    ProductPageRules& pageRules(int page) { return *m_pageRules[size_t(page - 1)]; }

    // The screen's switches (fixed while it is open, but prp_cmodctacon).
    const ProductColumnList& list() const { return *m_list; }
    const ProductSwitches& switches() const { return m_list->switches(); }
    QString prp_cusaporcga() const { return switches().prp_cusaporcga ? QStringLiteral("S") : QStringLiteral("N"); }
    QString prp_ctotproliq() const { return switches().prp_ctotproliq ? QStringLiteral("S") : QStringLiteral("N"); }
    QString prp_cusdecimal() const { return m_reader ? m_reader->prp_cusdecimal() : QStringLiteral("N"); }
    bool prp_cmodctacon() const { return m_cmodctacon; }
    bool prp_cahortiempo() const { return m_setup->prp_cahortiempo(); }
    const QString& prp_ccodeductm() const { return m_setup->prp_ccodeductm(); }
    bool prp_liquidacuentatransi() const { return m_liquidationAccount; }
    bool userMayRestrict() const { return m_setup->userMayRestrict(); }

    // met_desactiradios(1 | 2) on this screen's controls.
    void met_desactiradios(int invoca);
    // The authorised users of a product into the grid; false when they cannot be read.
    bool cargar_usuarios(const QString& code);
    // The buttons of the pages.
    void openPopup(product_popups::Kind kind);
    void met_autorizarusuarios();
    // The product code of the code box, zero-padded to four digits.
    QString productCode() const;

    // MaintenanceCallbacks
    void met_ejeciniciar() override;
    void met_inibarmante() override;
    void met_actuobjssql() override;
    void met_desactvobjs() override;
    void met_actuobjsinc() override;
    void met_actuobjsmod() override;
    bool met_validsalvar() override;
    bool met_validborrar() override;
    bool met_actusentsql(SaveStatement& s, MaintenanceAction a) override;
    bool met_procpossalv(MaintenanceAction a) override;
    bool met_procposbor(MaintenanceAction a) override;
    void onSearch() override;
    void onPrint() override;

protected:
    bool load() override;
    bool init() override;

private:
    void buildControls();
    QWidget* buildPage(int page);
    void buildPopups();
    void fillFixedLists();
    void attachLists();
    void applyView();
    void applyVisibility();
    ProductModeContext modeContext(bool forNew);
    std::optional<bool> readAccountingSwitch();
    void showMessages(const std::vector<struct RuleMessage>& messages);
    void publishCurrency(const QString& code);
    void focusControl(QWidget* control);
    void placeMemberWord();

    cmgmantenimie* m_grp = nullptr;
    QTabWidget* PgfDeducciones = nullptr;
    QLabel* lblNombreDE = nullptr;
    QLabel* lbtDescripTip = nullptr;
    CursorGrid* grdUsuarios = nullptr;
    FieldForm m_form;
    std::unique_ptr<ProductWidgetSurface> m_surface;
    std::array<std::unique_ptr<ProductPageRules>, 3> m_pageRules;
    ProductRuleState m_ruleState;
    FormGroup* m_group = nullptr;
    std::array<ProductPopup*, 3> m_popups{};

    std::unique_ptr<ProductSetup> m_setup;
    Installation m_installation;
    std::optional<ProductColumnList> m_list;
    std::unique_ptr<ProductReader> m_reader;
    std::unique_ptr<ProductWriter> m_writer;
    ProductView m_view;
    bool m_cmodctacon = true;
    bool m_liquidationAccount = false;
};
