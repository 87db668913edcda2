/*
 * Gives the commands the numbers by which the rule table in EditCommandRules and the bindings in
 * EditCommands recognise them. The values follow no order, so nothing may loop over them as a
 * range. They must stay distinct: a rule lookup takes the first row with a matching id, and a
 * second command with the same number would get the first one's rules.
 */
#pragma once

// The command ids of the editing, arrangement and display commands, as the
// menus, the tool-button pane and the context menus send them.
namespace editcmd {

inline constexpr int kUndo = 57643;
inline constexpr int kRedo = 57644;
inline constexpr int kCut = 57635;
inline constexpr int kCopy = 57634;
inline constexpr int kPaste = 57637;
inline constexpr int kDuplicate = 32985;
inline constexpr int kSelectAll = 32792;
inline constexpr int kDeselectAll = 32822;
inline constexpr int kDelete = 1222;
inline constexpr int kGroup = 32789;
inline constexpr int kUngroup = 32790;
inline constexpr int kAssociateFileName = 32795;
inline constexpr int kCancelFileName = 32798;
inline constexpr int kAssociateLayoutFrame = 32800;
inline constexpr int kCancelLayoutFrame = 32801;
inline constexpr int kAddFrame = 177;
inline constexpr int kVerticalGuide = 32987;
inline constexpr int kHorizontalGuide = 32988;

// These ids are not the mode numbers. The rule table pairs each of them with a kMode constant, and
// the check mark compares that constant with EditState::mode.
inline constexpr int kEditMode = 32821;
inline constexpr int kHandMode = 33019;
inline constexpr int kTextMode = 32809;
inline constexpr int kRectangleMode = 32813;
inline constexpr int kOvalMode = 32814;
inline constexpr int kRoundRectMode = 32815;
inline constexpr int kLineMode = 32816;

inline constexpr int kExchangePhotos = 32832;
inline constexpr int kAutoRotate = 32830;
inline constexpr int kFitInside = 32819;
inline constexpr int kFillFrame = 32828;

inline constexpr int kGrid = 32835;
inline constexpr int kShowVerticalGuides = 32842;
inline constexpr int kShowHorizontalGuides = 32843;
inline constexpr int kSnapToGuides = 32817;
inline constexpr int kSnapToGrid = 32818;
inline constexpr int kFrameNumbers = 32858;

inline constexpr int kCropCut = 32868;
inline constexpr int kSoftEdge = 32871;
inline constexpr int kBrightnessContrast = 32869;
inline constexpr int kColourBalance = 32866;
inline constexpr int kSepiaMono = 32870;

// The zoom ids have no row in the rule table, so EditCommandRules::Covers answers false for them,
// and so does IsEnabled.
inline constexpr int kZoomIn = 32877;
inline constexpr int kZoomOut = 32879;

inline constexpr int kAlignLeft = 32912;
inline constexpr int kAlignRight = 1235;
inline constexpr int kAlignTop = 1236;
inline constexpr int kAlignBottom = 1237;
inline constexpr int kAlignMiddleHorizontal = 1238;
inline constexpr int kAlignMiddleVertical = 1239;
inline constexpr int kCentreHorizontal = 1240;
inline constexpr int kCentreVertical = 1241;
inline constexpr int kCentreOnPage = 1242;
inline constexpr int kSpaceHorizontal = 33023;
inline constexpr int kSpaceVertical = 33027;
inline constexpr int kSameWidth = 1243;
inline constexpr int kSameHeight = 1244;
// The layer moves count as items of the alignment popup too, although they keep their main-menu
// rule there.
inline constexpr int kForward = 1245;
inline constexpr int kBackward = 1246;
inline constexpr int kToFront = 1247;
inline constexpr int kToBack = 1248;

}  // namespace editcmd
