#pragma once
// What the screens of a member's own rows (the bank accounts asfpctaban, the vehicles
// asfpvehias) share: a catalogue screen on cmgmantenimie, opened from the menu (free mode,
// every member's rows) or with a member id (member mode: the navigation, the search and
// every new row limited to that member, whose id box stays locked); the member id box
// with its search button (right 4 on the open option, a refusal logged "20"), the
// member-information button and the member's name in three read-only boxes; modify and
// delete only while a row is shown; the print, during which the window stops staying on
// top.
//
// Controls (objectName): txtcidasociad, cmdbuscaaso, botoninfoaso1, txtapellido1,
// txtapellido2, txtnombres; cmgmantenimie1.
#include "clases/forms/FieldPanel.h"
#include "clases/forms/frmsimplenor.h"
#include "clases/maintenance/MaintenanceCallbacks.h"
#include "clases/search/BUSQUEDAS.h"
#include "db/SqlFilter.h"

#include <QStringList>
#include <functional>
#include <optional>

class RightCheckedButton;
class botoninfoaso;
class cmgmantenimie;
class txttexcarc;

namespace memberrows {
// The three parts of a member's name as stored (first surname in characters 1 to 12,
// second surname in 13 to 24, given names from 25), each trimmed.
QStringList splitName(const QString& cnombreaso);
// The name composed for searches: the three parts trimmed and joined by one blank (an
// expression over `column`, on both engines).
QString composedNameSql(const QString& column = QStringLiteral("cnombreaso"));
}  // namespace memberrows

class MemberRowScreen : public frmsimplenor, public MaintenanceCallbacks {
    Q_OBJECT
public:
    cmgmantenimie* grp() const { return m_grp; }
    const FieldForm& form() const { return m_form; }
    // The screen's member: empty in free mode.
    const QString& member() const { return m_member; }
    bool memberMode() const { return !m_member.isEmpty(); }
    txttexcarc* memberBox() const { return m_memberBox; }
    RightCheckedButton* memberSearchButton() const { return m_search; }
    // The navigation filter: the screen's member in member mode, none otherwise.
    SqlFilter memberFilter(const QString& column = QStringLiteral("cidasociad")) const;

protected:
    explicit MemberRowScreen(QWidget* parent = nullptr);

    // The member's panel, the first of the screen's form (its fields follow in `fields`);
    // the group below the frames. Call once from the constructor.
    void build(const std::vector<Field>& fields, int columns = 1);
    QWidget* fieldsFrame() const { return m_fieldsFrame; }
    // The screen takes its member from its first argument.
    bool load() override;

    // Shows the name of the member in the id box: true found, false no such member,
    // nothing when the read failed (the boxes then stay as they were).
    std::optional<bool> showMemberName();
    void clearMemberName();
    // The member search of the id box's button, with the search's settings; the chosen id
    // is put into the box. False when nothing was chosen.
    bool searchMember(const BusquedaSpec& spec, int initialOrder);
    // What the screen does with a member chosen by its search button (default: the name).
    virtual void memberChosen() { showMemberName(); }
    // Opens the member search as the button does (after its right).
    virtual void openMemberSearch() = 0;
    // Modify and delete only while a row is shown (the member id is not empty).
    void enableRowButtons();
    // The new row's member: the screen's, its box and search button then locked.
    void startNewRow();
    // Runs a print with the window off the top, and back on top afterwards.
    void printOffTop(const std::function<void()>& print);

    template <class T>
    T* control(const char* name) const {
        return m_form.get<T>(QString::fromLatin1(name));
    }

    FieldForm m_form;

private:
    cmgmantenimie* m_grp = nullptr;
    QWidget* m_fieldsFrame = nullptr;
    txttexcarc* m_memberBox = nullptr;
    RightCheckedButton* m_search = nullptr;
    botoninfoaso* m_info = nullptr;
    QString m_member;
};
