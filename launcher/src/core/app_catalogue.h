// The catalogue of DOS applications: its groups, its entries and the file they live in.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/system_paths.h"
#include "core/text_encoding.h"
#include "core/uStruct.h"
#include "core/user_messages.h"

namespace lanvrick {

// Where a file stopped loading before its end: the file, the line and what was wrong there, and
// the first line whose content was not loaded (an entry is dropped whole, from its first line).
struct CatalogueDamage {
    QString Path;
    int Line = 0;
    QString Error;
    int FirstLineNotLoaded = 0;
};

// The catalogue of DOS applications: group names, entries, and the file they live in.
class AppCatalogue {
public:
    AppCatalogue(SystemPaths paths, UserMessages& messages);

    // Finds "apps.txt" (current folder, program folder, per-user folder, which it creates),
    // remembers it as the catalogue's file and folder, and returns its path.
    QString LocateCatalogueFile();
    // Checks the file's layout and converts an old one to the current layout in place. False
    // when the program must end; the user has been told why.
    bool CheckAndUpgradeCatalogue(const QString& path);
    // The check of CheckAndUpgradeCatalogue and then the load, for a reader that must not write:
    // an old layout is converted in memory only. False when the file was rejected (the user has
    // been told why).
    bool LoadCatalogueWithoutUpgrade(const QString& path);
    // Appends the file's groups and entries; a damaged file is read up to the damage, silently,
    // and the damage is remembered.
    void LoadCatalogue(const QString& path);
    // Writes the whole catalogue in the current layout and its options file beside it, replacing
    // them only when both new ones are complete. Before the first save over a damaged file, that
    // file is kept as it is beside it ("apps.txt.damaged", numbered when taken) and the user is
    // told, so that the entries the load could not read are not lost; a file changed elsewhere
    // since (ChangedElsewhere) is kept so as "apps.txt.other", with its options file as
    // "apps.options.txt.other". Returns the path concerned and the system's error text on failure.
    std::optional<QString> SaveCatalogue(const QString& path);
    // The same, with what the user is told going to `tell` instead (standard error, where no box
    // can be shown).
    std::optional<QString> SaveCatalogue(const QString& path, UserMessages& tell);
    // The catalogue's file is no longer what this catalogue loaded or last saved there: another
    // program wrote it, or made it where there was none. The size tells it, else the checksum:
    // the time is not asked, since a file only touched has not changed, and one rewritten within
    // the same moment would pass for unchanged.
    bool ChangedElsewhere() const;
    // Gives the entries of the file loaded last the options of the options file beside it. An
    // options file that does not belong to the file as it is now (edited elsewhere, damaged) is
    // renamed to a free "apps.options.txt.kept" and the user told, so that no entry gets options
    // that may be another's; when it cannot be renamed, the next save tries again and fails
    // rather than replace it.
    void AttachEntryOptions();
    // Set while the file loaded last is damaged and has not been kept yet.
    const std::optional<CatalogueDamage>& Damage() const { return damage_; }

    int FindGroup(const QString& name) const;
    int AddGroup(const QString& name);
    int FindEntry(const QString& name) const;
    void AddEntry(TAppEntry entry);
    // Puts `entry` in place of the entry at `position` (nothing happens outside the list).
    void SetEntry(int position, TAppEntry entry);
    void DeleteEntry(int position);
    void RenameGroup(int position, const QString& name);
    // Removes the group and its entries; entries of later groups move down one position.
    void DeleteGroup(int position);
    // Moves the group at `from` to position `to` and renumbers the entries to follow it.
    void MoveGroup(int from, int to);

    const QStringList& GroupNames() const { return group_names_; }
    const std::vector<TAppEntry>& Entries() const { return entries_; }

    bool CatalogueModified() const { return modified_; }
    void SetCatalogueModified(bool modified) { modified_ = modified; }
    const QString& CatalogueFilePath() const { return file_path_; }
    // The folder of the file, with its trailing separator; DOSBox's working folder.
    const QString& CatalogueFolder() const { return folder_; }

private:
    // Where the file loaded last was read from, its checksum, and its entries' place in entries_.
    struct LoadedFile {
        QString Path;
        QString Checksum;
        int FirstEntry = 0;
        int EntryCount = 0;
    };
    // What the catalogue's file held when this catalogue loaded or last saved it.
    struct KnownFile {
        bool Exists = false;
        qint64 SizeBytes = 0;
        QString Checksum;
    };
    // An options file that must be set aside before anything replaces it, and why.
    struct OptionsToSetAside {
        QString Path;
        QString Reason;
    };

    // Renames the options file aside and tells the user; the error as SaveCatalogue reports it.
    std::optional<QString> SetOptionsAside(const OptionsToSetAside& options, UserMessages& tell);
    std::optional<QString> SetOptionsAsideBeforeSave(UserMessages& tell);
    // The options file for the catalogue text `catalogue_bytes`, or nothing when no entry has options.
    std::optional<QByteArray> OptionsFileBytes(const QByteArray& catalogue_bytes) const;
    // Copies the damaged file to a free name beside it; the error as SaveCatalogue reports it.
    std::optional<QString> KeepDamagedFile(UserMessages& tell);
    // Copies the file changed elsewhere, and its options file, to free ".other" names beside them.
    std::optional<QString> KeepOtherCopy(UserMessages& tell);
    // Remembers `bytes` as what the catalogue's file holds now.
    void RememberFile(const QByteArray& bytes);

    SystemPaths paths_;
    UserMessages& messages_;
    QStringList group_names_;
    std::vector<TAppEntry> entries_;
    bool modified_ = false;
    QString file_path_;
    QString folder_;
    // The encoding the file was read in, kept for writing it back.
    TextEncoding encoding_ = TextEncoding::Utf8;
    std::optional<CatalogueDamage> damage_;
    std::optional<LoadedFile> loaded_;
    std::optional<OptionsToSetAside> options_to_set_aside_;
    KnownFile known_file_;
};

}  // namespace lanvrick
