#pragma once
// cZip: the archive's name, its options and a list of file patterns,
// handed to libzip in one archive run by Zip() or Delete(). The options are
// kept in the 32-field record the rest of the program knows the offsets of;
// the run reads them from there.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

struct ZipResult {
    bool ok = false;
    QString error; // what failed, when not ok
};

class cZip {
public:
    cZip();

    QString ZipFile() const { return zipFile_; }
    void setZipFile(const QString &path) { zipFile_ = path; }
    // Relative file patterns are taken from this folder (the current
    // folder when blank); with folder names stored, names are relative to it.
    QString BasePath() const { return basePath_; }
    void setBasePath(const QString &path) { basePath_ = path; }

    bool Encrypt() const { return flag(20); }
    void setEncrypt(bool on) { set(20, on); }
    bool IncludeSystemAndHiddenFiles() const { return flag(24); }
    void setIncludeSystemAndHiddenFiles(bool on) { set(24, on); }
    bool StoreVolumeLabel() const { return flag(28); }
    void setStoreVolumeLabel(bool on) { set(28, on); }
    bool StoreDirectories() const { return !flag(36); }
    void setStoreDirectories(bool on) { set(36, !on); }
    bool StoreFolderNames() const { return !flag(64); }
    void setStoreFolderNames(bool on) { set(64, !on); }
    bool RecurseSubDirs() const { return flag(116); }
    void setRecurseSubDirs(bool on) { field(116) = on ? 2 : 0; }
    bool UpdateOnlyIfNewer() const { return flag(84); }
    void setUpdateOnlyIfNewer(bool on) { set(84, on); }
    bool FreshenFiles() const { return flag(88); }
    void setFreshenFiles(bool on) { set(88, on); }
    // 0 quiet, 1 verbose, 2 normal; any other value changes nothing.
    int MessageLevel() const;
    void setMessageLevel(int level);
    bool ConvertCRLFToLF() const { return flag(56); }
    void setConvertCRLFToLF(bool on) { set(56, on); }
    bool ConvertLFToCRLF() const { return flag(60); }
    void setConvertLFToCRLF(bool on) { set(60, on); }
    bool AllowAppend() const { return field(68) == 1; }
    void setAllowAppend(bool on) { set(68, on); }

    void ClearFileSpecs() { patterns_.clear(); }
    void AddFileSpec(const QString &pattern) { patterns_ << pattern; }
    int FileSpecCount() const { return int(patterns_.size()); }
    // Numbered from 1; throws std::out_of_range outside 1..count.
    QString FileSpec(int index) const;

    // One archive run: the listed files into ZipFile (a missing archive is
    // created, an entry of the same name replaced). Every libzip result is
    // checked; a failed run leaves the archive as it was.
    ZipResult Zip();
    // One run that removes the listed entries (wildcards allowed).
    ZipResult Delete();

    // Notifications raised during a run. Cancel: before each entry, with its
    // name; setting cancel stops the run and discards it. PasswordRequest:
    // once per run, for an encrypted run. Progress: one line per entry.
    std::function<void(const QString &text, bool &cancel)> onCancel;
    std::function<void(QString &password, bool &cancel)> onPasswordRequest;
    std::function<void(int number, const QString &message)> onProgress;

    // The option field at a byte offset (a multiple of 4 below 128).
    std::int32_t optionAt(int offset) const { return options_.at(std::size_t(offset / 4)); }

private:
    ZipResult run();
    std::int32_t &field(int offset) { return options_.at(std::size_t(offset / 4)); }
    std::int32_t field(int offset) const { return options_.at(std::size_t(offset / 4)); }
    bool flag(int offset) const { return field(offset) != 0; }
    void set(int offset, bool on) { field(offset) = on ? 1 : 0; }

    QString zipFile_, basePath_;
    std::array<std::int32_t, 32> options_{};
    QStringList patterns_;
};
