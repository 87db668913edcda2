/*
 * Holds the whole main menu as one constant array and hands it out as a span, without computing
 * anything. MainMenu walks the rows once from top to bottom, so their order decides the order of
 * menus, items and separators. Rows belong together by the text of their menu and submenu titles,
 * not by their position, and the command id ties an item to the router.
 */
#include "app/menus/MainMenuTable.h"

namespace {

// Every title is written once and shared by its rows, because MainMenu builds its lookup key from
// the text. A row with another spelling, even a moved ampersand, would open a second menu in the
// bar. Callers of MainMenu::Menu must pass the same text, ampersand included.
constexpr char kFile[] = "&Bestand";
constexpr char kEdit[] = "&Bewerken";
// On screen this title reads the same as the one above, and only the place of the ampersand tells
// the two keys apart. If both had it in the same place, the drawing modes and retouch commands
// would be added to the end of the edit menu instead of getting a menu of their own.
constexpr char kModes[] = "Be&werken";
constexpr char kArrange[] = "&Uitlijnen";
constexpr char kView[] = "&Weergeven";
constexpr char kWindow[] = "&Venster";
// The order of these constants has no effect; the bar follows the first row of each title in the
// table, which puts this menu last.
constexpr char kHelp[] = "&Help";

// A submenu is found by its own title together with that of its parent, so the same text under
// another menu would give a separate submenu. It takes its place in the parent where its first row
// stands. Later rows with the same pair of titles join it there, even if other rows of the parent
// come between.
constexpr char kAddGuide[] = "&Hulplijn toevoegen";
constexpr char kRetouch[] = "&Retoucheren";
constexpr char kPosition[] = "&Positioneren";

// The fields are id, menu, submenu, text and checkable. Separator rows have a null text, which
// works because the builder tests the id before it touches the text. Each id other than 0 must
// occur once: the action map keeps the first action of an id, so Action and Refresh would miss a
// second one. The recent-file row stands for five ids, 57616 to 57620, so none of these may be
// given to another row. Shortcuts must differ too, since Qt runs neither of two enabled actions
// that share one. Texts are read as UTF-8, which the accented labels depend on.
constexpr MainMenuRow kMenuRows[] = {
    {32779, kFile, nullptr, "&Nieuwe taak...\tCtrl+N", false},
    {32777, kFile, nullptr, "&Taak openen...\tCtrl+O", false},
    {32781, kFile, nullptr, "&Sjabloon openen/selecteren...", false},
    {0, kFile, nullptr, nullptr, false},
    {32778, kFile, nullptr, "&Opslaan\tCtrl+S", false},
    {32776, kFile, nullptr, "O&pslaan als...", false},
    {32782, kFile, nullptr, "Ops&laan als sjabloon...", false},
    {0, kFile, nullptr, nullptr, false},
    {32780, kFile, nullptr, "&Geselecteerde foto's openen...", false},
    {0, kFile, nullptr, nullptr, false},
    {32856, kFile, nullptr, "&Afdrukken...\tCtrl+P", false},
    {32785, kFile, nullptr, "&Exporteren...", false},
    {32845, kFile, nullptr, "&Weergeven...", false},
    {0, kFile, nullptr, nullptr, false},
    {32788, kFile, nullptr, "&Voorkeuren...", false},
    {0, kFile, nullptr, nullptr, false},
    {kRecentFileFirstId, kFile, nullptr, "Recent bestand", false},
    {0, kFile, nullptr, nullptr, false},
    {57665, kFile, nullptr, "A&fsluiten", false},

    {57643, kEdit, nullptr, "Ongedaan &maken\tCtrl+Z", false},
    {57644, kEdit, nullptr, "Opnieu&w\tCtrl+Y", false},
    {0, kEdit, nullptr, nullptr, false},
    {57635, kEdit, nullptr, "&Knippen\tCtrl+X", false},
    {57634, kEdit, nullptr, "Kop&iëren\tCtrl+C", false},
    {57637, kEdit, nullptr, "P&lakken\tCtrl+V", false},
    {32985, kEdit, nullptr, "&Dupliceren\tCtrl+D", false},
    {0, kEdit, nullptr, nullptr, false},
    {32792, kEdit, nullptr, "Alles &selecteren\tCtrl+A", false},
    {32822, kEdit, nullptr, "All&es annuleren", false},
    {0, kEdit, nullptr, nullptr, false},
    {32789, kEdit, nullptr, "&Groep instellen", false},
    {32790, kEdit, nullptr, "G&roep opheffen", false},
    {0, kEdit, nullptr, nullptr, false},
    {32795, kEdit, nullptr, "Associëren met &bestandsnaam", false},
    {32798, kEdit, nullptr, "Asso&ciatie met bestandsnaam opheffen", false},
    {32800, kEdit, nullptr, "Associëren met la&y-outkader", false},
    {32801, kEdit, nullptr, "Associatie met lay-o&utkader opheffen", false},
    {0, kEdit, nullptr, nullptr, false},
    {177, kEdit, nullptr, "Kade&r toevoegen", false},
    {32987, kEdit, kAddGuide, "&Verticaal", false},
    {32988, kEdit, kAddGuide, "&Horizontaal", false},
    {0, kEdit, nullptr, nullptr, false},
    {32823, kEdit, nullptr, "Pagina &toevoegen...", false},
    {32807, kEdit, nullptr, "Pagi&na kopiëren", false},
    {32806, kEdit, nullptr, "Pagina &verwijderen", false},
    {178, kEdit, nullptr, "&Ontwerp achtergrond...", false},
    {32839, kEdit, nullptr, "N&aar volgende pagina", false},
    {32840, kEdit, nullptr, "Naar voor&pagina", false},

    {32821, kModes, nullptr, "&Onderdelen bewerken", true},
    {33019, kModes, nullptr, "&Handmodus", true},
    {32809, kModes, nullptr, "&Tekstinvoer", true},
    {0, kModes, nullptr, nullptr, false},
    {kCmdShapeRectangle, kModes, nullptr, "&Rechthoek", true},
    {kCmdShapeRoundRect, kModes, nullptr, "&Afgeronde hoeken", true},
    {kCmdShapeOval, kModes, nullptr, "&Ovaal", true},
    {kCmdShapeLine, kModes, nullptr, "&Lijn", true},
    {0, kModes, nullptr, nullptr, false},
    {32868, kModes, kRetouch, "&Bijsnijden/uitsnede...", false},
    {32871, kModes, kRetouch, "&Zachte randen...", false},
    {32869, kModes, kRetouch, "&Helderheid/contrast...", false},
    {32866, kModes, kRetouch, "&Kleurbalans...", false},
    {32870, kModes, kRetouch, "&Sepia/monochroom...", false},

    {32912, kArrange, nullptr, "&Links uitlijnen", false},
    {1235, kArrange, nullptr, "&Rechts uitlijnen", false},
    {1236, kArrange, nullptr, "&Boven uitlijnen", false},
    {1237, kArrange, nullptr, "&Onder uitlijnen", false},
    {1238, kArrange, nullptr, "&Midden uitlijnen, horizontaal", false},
    {1239, kArrange, nullptr, "M&idden uitlijnen, verticaal", false},
    {0, kArrange, nullptr, nullptr, false},
    {1240, kArrange, nullptr, "&Centreren, horizontaal", false},
    {1241, kArrange, nullptr, "C&entreren, verticaal", false},
    {1242, kArrange, nullptr, "Ce&ntreren op pagina", false},
    {0, kArrange, nullptr, nullptr, false},
    {33023, kArrange, nullptr, "Ruimte uitlijnen - hori&zontaal", false},
    {33027, kArrange, nullptr, "Ruimte &uitlijnen - verticaal", false},
    {1243, kArrange, nullptr, "Bree&dte uitlijnen", false},
    {1244, kArrange, nullptr, "&Hoogte uitlijnen", false},
    {0, kArrange, nullptr, nullptr, false},
    {1245, kArrange, nullptr, "Naar &voren", false},
    {1246, kArrange, nullptr, "Naar &achteren", false},
    {1247, kArrange, nullptr, "Naar voor&grond", false},
    {1248, kArrange, nullptr, "Naar ach&tergrond", false},
    {0, kArrange, nullptr, nullptr, false},
    {32832, kArrange, nullptr, "&Afbeeldingen wisselen", false},
    {32819, kArrange, kPosition, "&Inpassen", true},
    {32828, kArrange, kPosition, "&Buiten passen", true},
    {32830, kArrange, nullptr, "A&utomatisch draaien", true},

    {kCmdToolBar, kView, nullptr, "&Werkbalk", true},
    {kCmdWorkPaletteBar, kView, nullptr, "W&erkpaletbalk", true},
    {kCmdPageListBar, kView, nullptr, "&Paginalijst", true},
    {0, kView, nullptr, nullptr, false},
    {32877, kView, nullptr, "I&nzoomen", false},
    {32879, kView, nullptr, "Ui&tzoomen", false},
    {0, kView, nullptr, nullptr, false},
    {32873, kView, nullptr, "&Inch", true},
    {32875, kView, nullptr, "&mm", true},
    {0, kView, nullptr, nullptr, false},
    {32833, kView, nullptr, "&Liniaal", true},
    {32835, kView, nullptr, "&Raster", true},
    {32842, kView, nullptr, "&Verticale hulplijn", true},
    {32843, kView, nullptr, "&Horizontale hulplijn", true},
    {32817, kView, nullptr, "&Uitlijnen op hulplijn", true},
    {32818, kView, nullptr, "U&itlijnen op raster", true},
    {32858, kView, nullptr, "&Kadernummer afbeelding weergeven", true},

    {32966, kWindow, nullptr, "&Afmetingen...", false},
    {32967, kWindow, nullptr, "&Vulling/lijn...", false},
    {32968, kWindow, nullptr, "&Draaien/spiegelen...", false},
    {32964, kWindow, nullptr, "&Schaduw...", false},
    {32965, kWindow, nullptr, "&Tekst...", false},
    {32969, kWindow, nullptr, "T&ransparantie...", false},

    {32852, kHelp, nullptr, "&Help-onderwerpen...", false},
    {32853, kHelp, nullptr, "&Leesmij...", false},
    {32854, kHelp, nullptr, "&PDF handleiding...", false},
    {0, kHelp, nullptr, nullptr, false},
    {57664, kHelp, nullptr, "&Info...", false},
};

}  // namespace

// The array has static storage, so the span and the text pointers in it stay valid for the whole
// run. The length comes from the array itself, and a new row needs no count to be changed.
std::span<const MainMenuRow> MainMenuTable() { return kMenuRows; }
