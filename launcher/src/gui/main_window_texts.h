// The main window's own captions; every message is in uResStrs.h.
#pragma once

namespace lanvrick {

// The main window's own captions; every message is in uResStrs.h.
namespace MainStrs {
inline constexpr char ApplicationTitle[] = "Lanvrick v1.9 by Quendar Software";
inline constexpr char ReadOnlyTitleSuffix[] = " (read-only)";
inline constexpr char NoEntries[] = "There are no entries to display";
inline constexpr char AddNewEntryCaption[] = "Add New Entry";
inline constexpr char EditEntryCaption[] = "Edit Entry";
inline constexpr char EditGroupNameCaption[] = "Edit Group Name";
inline constexpr char EnterNewName[] = "Enter a new name:";
inline constexpr char DOSBoxFound[] = "DOSBox found in %s (Edit > Settings... keeps it or sets another folder)";
inline constexpr char SearchPlaceholder[] = "Search (Ctrl+F)";
inline constexpr char SearchHint[] = "Show only the entries whose name or description holds this text";
inline constexpr char SaveCatalogueAsCaption[] = "Save the Database As";
inline constexpr char CatalogueFilter[] = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*";
}  // namespace MainStrs

}  // namespace lanvrick
