// The update check and the self-update of a build whose download host is a local HTTPS server
// (update_server.py), run in a copy of the program in a temporary folder.
#include <windows.h>
#include <wincrypt.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../file_bytes_win32.h"
#include "base/handles_win32.h"

namespace {

constexpr wchar_t kOverlayClass[] = L"MewlarkOverlayWindowClass";
constexpr wchar_t kTrayOwnerClass[] = L"MewlarkTrayOwnerClass";
// Captions the dialogs are found by: the offer of a newer version, and the download dialog that
// follows a Yes.
constexpr wchar_t kNewerCaption[] = L"Mewlark 更新提醒";
constexpr wchar_t kDownloadCaption[] = L"Mewlark 自动更新";
// Upper bound for a dialog or a logged request to appear, polled through WaitUntil.
constexpr DWORD kDialogTimeoutMs = 30000;
// Long enough for a dialog that follows the server's answer to show.
constexpr DWORD kNoDialogGraceMs = 2500;
// Version property the newer build reports once it runs; the copied build reports 10403, as
// AcceptOfferAndExpectFailedDownload checks.
constexpr INT_PTR kNewerVersion = 10500;
// The event a process that hands over to its download waits on, with its process id appended.
constexpr wchar_t kHandoverEvent[] = L"Local\\MewlarkUpdateHandover-";

// Each char becomes one wchar_t unchanged, which is how the build directory macro and the
// environment variable become wide paths.
std::wstring Widen(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

std::wstring BinaryPath(const wchar_t* exeName) {
    return Widen(MEWLARK_BINARY_DIR) + L"\\" + exeName;
}

// The server's working folder comes from the environment; it is empty when the tests are not
// started by the server script, and TrustedTestCa::SetUp stops the run on that.
std::wstring WorkDir() {
    const char* dir = std::getenv("MEWLARK_UPDATE_TEST_DIR");
    return dir != nullptr ? Widen(dir) : std::wstring();
}

std::wstring ServeFile(const wchar_t* name) {
    return WorkDir() + L"\\serve\\" + name;
}

// Polls every 50 ms and checks once more after the last sleep, so with 30000 ms the condition is
// tried up to 601 times and a change in the final interval still counts.
template <typename Condition>
bool WaitUntil(Condition condition, DWORD timeoutMs) {
    for (DWORD waited = 0; waited < timeoutMs; waited += 50) {
        if (condition()) return true;
        Sleep(50);
    }
    return condition();
}

// Empty while the log file is missing, so after a test deletes it every search fails until the
// server logs a new request.
std::string RequestLog() {
    return ReadAll(WorkDir() + L"\\requests.log");
}

// A message box of the program: "#32770" with its caption.
HWND FindDialog(const wchar_t* caption) {
    // FindWindowW matches top-level windows only and gives null while no such dialog is shown.
    return FindWindowW(L"#32770", caption);
}

// The lambda stores each found handle, so the result is the dialog, or null after
// kDialogTimeoutMs.
HWND WaitForDialog(const wchar_t* caption) {
    HWND dialog = nullptr;
    WaitUntil([&] { return (dialog = FindDialog(caption)) != nullptr; }, kDialogTimeoutMs);
    return dialog;
}

// Joins the text of every child window, the message and the buttons, each followed by "|", so
// tests can search for a phrase without knowing which control holds it; a child's text is cut at
// 2047 characters.
std::wstring DialogText(HWND dialog) {
    std::wstring text;
    EnumChildWindows(
        dialog,
        [](HWND child, LPARAM out) -> BOOL {
            wchar_t buffer[2048] = {};
            GetWindowTextW(child, buffer, 2048);
            *reinterpret_cast<std::wstring*>(out) += std::wstring(buffer) + L"|";
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&text));
    return text;
}

// Answers the dialog as its button would and waits for it to go.
void Answer(HWND dialog, int button) {
    // Posted, not sent, so the test thread does not wait inside the program's handling of the
    // click; the lParam is the button's handle, as a real click gives. Waiting up to 5 s for the
    // window to be destroyed lets the next step see what the answer caused.
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
    EXPECT_TRUE(WaitUntil([dialog] { return !IsWindow(dialog); }, 5000));
}

// Empty when the process cannot be opened or queried, for instance once it has exited.
std::wstring ImageOf(DWORD pid) {
    const KernelHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
    wchar_t path[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    if (!process || !QueryFullProcessImageNameW(process.Get(), 0, path, &size)) return {};
    return path;
}

// Ordinal and case-insensitive, so two spellings of one path that differ only in letter case
// match.
bool SameFile(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// The process and version of the running pet, when there is one.
struct RunningPet {
    // Process of the tray owner window.
    DWORD pid = 0;
    // The window's version property; 0 when the property is not set.
    INT_PTR version = 0;
};
// Looks at the first tray owner window found and returns nullopt when there is none.
std::optional<RunningPet> CurrentPet() {
    HWND owner = FindWindowW(kTrayOwnerClass, nullptr);
    if (owner == nullptr) return std::nullopt;
    RunningPet pet;
    GetWindowThreadProcessId(owner, &pet.pid);
    pet.version = reinterpret_cast<INT_PTR>(GetPropW(owner, L"MewlarkVersion"));
    return pet;
}

// Terminates at most 20 processes, each found by an overlay window or else a tray owner window,
// and returns as soon as neither is found; the waits give a terminated process's windows time to
// go before the next search.
void EndStrayInstances() {
    for (int i = 0; i < 20; ++i) {
        HWND window = FindWindowW(kOverlayClass, nullptr);
        if (window == nullptr) window = FindWindowW(kTrayOwnerClass, nullptr);
        if (window == nullptr) return;
        DWORD pid = 0;
        GetWindowThreadProcessId(window, &pid);
        if (const KernelHandle process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid));
            process) {
            TerminateProcess(process.Get(), 99);
            WaitForSingleObject(process.Get(), 5000);
        }
        Sleep(100);
    }
}

// The test CA, trusted in this Wine prefix's user root store for the run only. The store is
// closed after each change: Wine writes a registry store out when it is closed.
class TrustedTestCa : public ::testing::Environment {
public:
    // A fatal failure here keeps every test from running: the server folder must be set, the CA
    // file must be read and the certificate must be added.
    void SetUp() override {
        ASSERT_FALSE(WorkDir().empty()) << "run by update_server.py";
        ASSERT_FALSE(Der().empty());
        ASSERT_TRUE(Trust());
    }
    void TearDown() override { Distrust(); }

    // Replacing an existing copy makes a repeated add succeed; false when the store cannot be
    // opened or the add fails. ACertificateFromAnUntrustedAuthorityIsRefused calls it to restore
    // trust.
    static bool Trust() {
        const HCERTSTORE store = OpenRoot();
        if (store == nullptr) return false;
        const std::string& der = Der();
        const bool added = CertAddEncodedCertificateToStore(
            store, X509_ASN_ENCODING, reinterpret_cast<const BYTE*>(der.data()),
            static_cast<DWORD>(der.size()), CERT_STORE_ADD_REPLACE_EXISTING, nullptr);
        CertCloseStore(store, 0);
        return added;
    }
    // A context built from the same bytes finds the stored copy; a certificate not in the store is
    // no error, and whatever was opened or created is released on every path.
    static void Distrust() {
        const HCERTSTORE store = OpenRoot();
        const std::string& der = Der();
        const PCCERT_CONTEXT ca = CertCreateCertificateContext(
            X509_ASN_ENCODING, reinterpret_cast<const BYTE*>(der.data()),
            static_cast<DWORD>(der.size()));
        if (store != nullptr && ca != nullptr) {
            // Deleting frees the context found.
            if (const PCCERT_CONTEXT found = CertFindCertificateInStore(
                    store, X509_ASN_ENCODING, 0, CERT_FIND_EXISTING, ca, nullptr)) {
                CertDeleteCertificateFromStore(found);
            }
        }
        if (ca != nullptr) CertFreeCertificateContext(ca);
        if (store != nullptr) CertCloseStore(store, 0);
    }

private:
    // Read once, on the first call, and kept for the rest of the process; empty when the file is
    // missing.
    static const std::string& Der() {
        static const std::string der = ReadAll(WorkDir() + L"\\ca.der");
        return der;
    }
    // The registry store itself: a delete through the system store's collection is lost.
    static HCERTSTORE OpenRoot() {
        return CertOpenStore(CERT_STORE_PROV_SYSTEM_REGISTRY_W, 0, 0,
                             CERT_SYSTEM_STORE_CURRENT_USER, L"ROOT");
    }
};

class SelfUpdateTest : public ::testing::Test {
protected:
    // Each test starts with no instance running, no saved settings under the registry key, no
    // served file, no request log, no earlier download in the temp folder, and a fresh copy of the
    // build in its own folder.
    void SetUp() override {
        EndStrayInstances();
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Mewlark");
        for (const wchar_t* name :
             {L"version.json", L"index.html", L"program.exe", L"cut", L"oldtls"}) {
            DeleteFileW(ServeFile(name).c_str());
        }
        DeleteFileW((WorkDir() + L"\\requests.log").c_str());
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        // A download in the temp folder; the failed-download tests expect none there.
        tempUpdate_ = std::wstring(temp) + L"Mewlark_update.exe";
        DeleteFileW(tempUpdate_.c_str());
        // The process id keeps the folder of one run apart from another's.
        folder_ =
            std::wstring(temp) + L"mewlark-self-update-" + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(folder_.c_str(), nullptr);
        pet_ = folder_ + L"\\Pet.exe";
        // The download's place beside the copy; tests expect no file there after a failure and
        // none left after a replacement.
        download_ = folder_ + L"\\Pet.update.exe";
        // The tests run and replace this copy, never the build itself.
        ASSERT_TRUE(CopyFileW(BinaryPath(L"MewlarkLocalUpdate.exe").c_str(), pet_.c_str(), FALSE));
        DeleteFileW(download_.c_str());
    }

    // Started processes still running are terminated first; EndStrayInstances then ends instances
    // the tests did not start, such as a new version launched by the update.
    void TearDown() override {
        for (const KernelHandle& process : started_) {
            // A zero timeout only asks whether the process is still running.
            if (WaitForSingleObject(process.Get(), 0) == WAIT_TIMEOUT) {
                TerminateProcess(process.Get(), 99);
                WaitForSingleObject(process.Get(), 5000);
            }
        }
        started_.clear();
        EndStrayInstances();
        // notes.txt is the file CleanupAndApplySwitchesLeaveOtherFilesAlone writes.
        for (const std::wstring& file : {pet_, download_, tempUpdate_, folder_ + L"\\notes.txt"}) {
            DeleteFileW(file.c_str());
        }
        RemoveDirectoryW(folder_.c_str());
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Mewlark");
    }

    static void Serve(const wchar_t* name, const std::string& bytes) {
        WriteAll(ServeFile(name), bytes);
    }
    static void ServeVersion(const std::string& tag) {
        Serve(L"version.json",
              R"({"tag_name": ")" + tag + R"(", "html_url": "https://localhost/releases"})");
    }

    // Starts the copy of the program, or another copy of it.
    HANDLE StartPet(const std::wstring& arguments = L"", const std::wstring& program = L"") {
        // The program path is quoted so a temp path with spaces stays one argument.
        std::wstring commandLine = L"\"" + (program.empty() ? pet_ : program) + L"\" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process{};
        if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            nullptr, &startup, &process)) {
            ADD_FAILURE() << "could not start the copy of the program";
            return nullptr;
        }
        // The thread handle is not needed; the process handle goes into started_, which closes it,
        // so the returned handle is borrowed and lives until TearDown.
        CloseHandle(process.hThread);
        started_.emplace_back(process.hProcess);
        return process.hProcess;
    }

    // True once the tray owner belongs to pid and an overlay window exists, within 20 s.
    static bool WaitForPetOf(DWORD pid) {
        return WaitUntil(
            [pid] {
                const auto pet = CurrentPet();
                return pet && pet->pid == pid && FindWindowW(kOverlayClass, nullptr) != nullptr;
            },
            20000);
    }

    // The offer of a newer version after the start-up check.
    HWND StartPetAndWaitForOffer() {
        // Null when the start failed, which StartPet has already reported.
        HANDLE pet = StartPet();
        if (pet == nullptr) return nullptr;
        HWND offer = WaitForDialog(kNewerCaption);
        if (offer == nullptr) ADD_FAILURE() << "no offer; the server saw:\n" << RequestLog();
        return offer;
    }

    // No dialog of the program shows after the server saw the request that decides it.
    static void ExpectNoDialogAfter(const std::string& logged) {
        // The grace period counts from the logged request, not from the start, so a slow start
        // cannot pass as no dialog; the wait fails the test if the request is never logged.
        ASSERT_TRUE(WaitUntil([&] { return RequestLog().find(logged) != std::string::npos; },
                              kDialogTimeoutMs))
            << logged << " never reached the server:\n"
            << RequestLog();
        Sleep(kNoDialogGraceMs);
        EXPECT_EQ(FindDialog(kNewerCaption), nullptr);
        EXPECT_EQ(FindDialog(kDownloadCaption), nullptr);
    }

    // Accepts the offer and waits for the manual-download dialog of a failed download.
    void AcceptOfferAndExpectFailedDownload() {
        // After Yes on the offer, the download dialog must show the manual-download question, no
        // file may be left in either download place, and the first started process must still be
        // the pet at its own version.
        HWND offer = StartPetAndWaitForOffer();
        ASSERT_NE(offer, nullptr);
        Answer(offer, IDYES);
        HWND failed = WaitForDialog(kDownloadCaption);
        ASSERT_NE(failed, nullptr);
        EXPECT_NE(DialogText(failed).find(L"是否打开下载页手动下载"), std::wstring::npos);
        EXPECT_FALSE(Exists(download_));
        EXPECT_FALSE(Exists(tempUpdate_));
        const auto pet = CurrentPet();
        ASSERT_TRUE(pet.has_value());
        // Each test gets a new fixture, so started_.front() is the process StartPetAndWaitForOffer
        // started.
        EXPECT_EQ(pet->pid, GetProcessId(started_.front().Get()));
        EXPECT_EQ(pet->version, 10403);  // nothing else runs
        Answer(failed, IDNO);
    }

    // The folder SetUp makes; TearDown removes it once the files in it are deleted.
    std::wstring folder_;
    std::wstring pet_;
    std::wstring download_;
    std::wstring tempUpdate_;
    // Handles of the processes StartPet created; TearDown ends any still running.
    std::vector<KernelHandle> started_;
};

TEST_F(SelfUpdateTest, ANewerVersionIsOfferedWithTheRunningProgramAndTheSameVersionIsNot) {
    ServeVersion("v1.5.0");
    HWND offer = StartPetAndWaitForOffer();
    ASSERT_NE(offer, nullptr);
    const std::wstring text = DialogText(offer);
    EXPECT_NE(text.find(L"发现 Mewlark 新版本 v1.5.0"), std::wstring::npos) << text.size();
    EXPECT_NE(text.find(L"当前版本：v1.4.3"), std::wstring::npos);
    EXPECT_NE(text.find(L"当前运行的程序：" + pet_), std::wstring::npos);
    // The logged line must show the version document asked for with the share code, over TLS 1.2,
    // by the running version.
    EXPECT_NE(RequestLog().find("GET /version.json?sharecode=QXWRMTPZ4K TLSv1.2 Mewlark/1.4.3"),
              std::string::npos)
        << RequestLog();
    Answer(offer, IDNO);
    // The first instance is ended so the second start runs alone.
    EndStrayInstances();

    // Without the old log the wait below would find the first run's request at once.
    DeleteFileW((WorkDir() + L"\\requests.log").c_str());
    ServeVersion("v1.4.3");
    ASSERT_NE(StartPet(), nullptr);
    ExpectNoDialogAfter("GET /version.json");
}

TEST_F(SelfUpdateTest, TheDownloadPageIsReadWhenTheVersionDocumentFails) {
    // SetUp deleted version.json, so the version in the offer can only come from this page.
    Serve(L"index.html", "<html><p>Mewlark v1.5.0 \xE5\xB7\xB2\xE5\x8F\x91\xE5\xB8\x83</p></html>");
    HWND offer = StartPetAndWaitForOffer();
    ASSERT_NE(offer, nullptr);
    EXPECT_NE(DialogText(offer).find(L"新版本 v1.5.0"), std::wstring::npos);
    const std::string log = RequestLog();
    EXPECT_LT(log.find("GET /version.json"), log.find("GET /?sharecode=QXWRMTPZ4K")) << log;
    Answer(offer, IDNO);
}

TEST_F(SelfUpdateTest, AServerOfferingOnlyTls10Or11IsRefused) {
    ServeVersion("v1.5.0");
    // Each pass writes the protocol version into oldtls, and the server must log a refusal of that
    // version with no request and no dialog following.
    for (const char* version : {"TLSv1", "TLSv1_1"}) {
        // The previous pass's instance is ended and its log removed.
        EndStrayInstances();
        DeleteFileW((WorkDir() + L"\\requests.log").c_str());
        WriteAll(ServeFile(L"oldtls"), version);
        ASSERT_NE(StartPet(), nullptr);
        ExpectNoDialogAfter(std::string("REFUSED ") + version + "-only");
        EXPECT_EQ(RequestLog().find("GET "), std::string::npos) << RequestLog();
    }
}

TEST_F(SelfUpdateTest, ACertificateFromAnUntrustedAuthorityIsRefused) {
    ServeVersion("v1.5.0");
    // Without the CA in the root store the handshake must fail, so no request follows.
    TrustedTestCa::Distrust();
    ASSERT_NE(StartPet(), nullptr);
    ExpectNoDialogAfter("HANDSHAKE");
    // Trust comes back before the checks, so the tests after this one run with the CA.
    EXPECT_TRUE(TrustedTestCa::Trust());
    EXPECT_EQ(RequestLog().find("GET "), std::string::npos) << RequestLog();
}

TEST_F(SelfUpdateTest, AnHtmlErrorPageWritesNoFile) {
    ServeVersion("v1.5.0");
    // A 20 KiB HTML page in place of the program must not be written as a download.
    Serve(L"program.exe", "<html>" + std::string(20 * 1024, 'x') + "</html>");
    AcceptOfferAndExpectFailedDownload();
}

TEST_F(SelfUpdateTest, ABodyCutShortWritesNoFileAndRunsNothing) {
    ServeVersion("v1.5.0");
    Serve(L"program.exe", ReadAll(BinaryPath(L"MewlarkLocalUpdateNewer.exe")));
    // The empty cut file, as the test's name says, cuts the served body short; the whole newer
    // build is served so only the cut differs.
    WriteAll(ServeFile(L"cut"), "");
    AcceptOfferAndExpectFailedDownload();
}

// After Yes the old instance must end, the newer build must run from the copy's own path with its
// bytes in that file, and the download and any ".tmp" must be gone.
TEST_F(SelfUpdateTest, TheNewVersionReplacesTheProgramTakesOverAndItsDownloadIsGone) {
    ServeVersion("v1.5.0");
    const std::string newer = ReadAll(BinaryPath(L"MewlarkLocalUpdateNewer.exe"));
    // Proves the newer build was read, so comparing the copy's bytes with it means something.
    ASSERT_GT(newer.size(), 50000u);
    Serve(L"program.exe", newer);
    HWND offer = StartPetAndWaitForOffer();
    ASSERT_NE(offer, nullptr);
    // Still owned by started_, so the handle outlives the process ending.
    HANDLE old = started_.front().Get();
    Answer(offer, IDYES);

    EXPECT_EQ(WaitForSingleObject(old, 30000), WAIT_OBJECT_0) << "the old instance never ended";
    // The image path is compared exactly with the copy's path.
    ASSERT_TRUE(WaitUntil(
        [&] {
            const auto pet = CurrentPet();
            return pet && pet->version == kNewerVersion && ImageOf(pet->pid) == pet_;
        },
        30000))
        << "no new version runs from the program's path";
    EXPECT_TRUE(WaitUntil([&] { return !Exists(download_); }, 10000));
    EXPECT_TRUE(ReadAll(pet_) == newer);
    EXPECT_FALSE(Exists(pet_ + L".tmp"));
    // The new version's own check finds nothing newer.
    Sleep(kNoDialogGraceMs + 2500);
    EXPECT_EQ(FindDialog(kNewerCaption), nullptr);
}

// With the copy locked, the update must put the newer build under LOCALAPPDATA\Programs and run it
// there, leaving the copy as it was.
TEST_F(SelfUpdateTest, AProgramThatCannotBeReplacedIsInstalledForTheUser) {
    ServeVersion("v1.5.0");
    const std::string newer = ReadAll(BinaryPath(L"MewlarkLocalUpdateNewer.exe"));
    Serve(L"program.exe", newer);
    wchar_t localAppData[MAX_PATH] = {};
    ASSERT_GT(GetEnvironmentVariableW(L"LOCALAPPDATA", localAppData, MAX_PATH), 0u);
    const std::wstring installed = std::wstring(localAppData) + L"\\Programs\\Mewlark\\Mewlark.exe";
    // Removing an earlier install makes the bytes read below this run's.
    DeleteFileW(installed.c_str());
    const std::string original = ReadAll(pet_);
    HWND offer = StartPetAndWaitForOffer();
    ASSERT_NE(offer, nullptr);
    // Held open without sharing, the program cannot be replaced.
    KernelHandle lock(
        CreateFileW(pet_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    // Share mode 0 makes any other open of the copy fail while the handle lives.
    ASSERT_NE(lock.Get(), INVALID_HANDLE_VALUE);
    Answer(offer, IDYES);

    // The old instance still ends though its file could not be replaced.
    EXPECT_EQ(WaitForSingleObject(started_.front().Get(), 30000), WAIT_OBJECT_0);
    EXPECT_TRUE(WaitUntil(
        [&] {
            const auto pet = CurrentPet();
            return pet && pet->version == kNewerVersion && SameFile(ImageOf(pet->pid), installed);
        },
        40000))
        << "the new version does not run from " << std::string(installed.begin(), installed.end());
    EXPECT_TRUE(ReadAll(installed) == newer);
    // The new instance is ended before its file is deleted; each RemoveDirectoryW fails on a
    // folder that is not empty.
    EndStrayInstances();
    DeleteFileW(installed.c_str());
    const std::wstring programs = std::wstring(localAppData) + L"\\Programs";
    RemoveDirectoryW((programs + L"\\Mewlark").c_str());
    RemoveDirectoryW(programs.c_str());  // only when the test made it
    // The lock has to go before ReadAll can open the copy.
    lock.Reset();
    EXPECT_TRUE(ReadAll(pet_) == original);
    EXPECT_FALSE(Exists(pet_ + L".tmp"));
}

TEST_F(SelfUpdateTest, CleanupAndApplySwitchesLeaveOtherFilesAlone) {
    const std::wstring notes = folder_ + L"\\notes.txt";
    WriteAll(notes, "keep me");
    // A file not named like a download of the program is kept by --cleanup-update.
    HANDLE pet = StartPet(L"--cleanup-update \"" + notes + L"\"");
    ASSERT_TRUE(WaitForPetOf(GetProcessId(pet)));
    EXPECT_EQ(ReadAll(notes), "keep me");
    EndStrayInstances();

    // Named as a download of this program, a file goes.
    WriteAll(download_, "old download");
    pet = StartPet(L"--cleanup-update \"" + download_ + L"\"");
    ASSERT_TRUE(WaitForPetOf(GetProcessId(pet)));
    EXPECT_FALSE(Exists(download_));
    EndStrayInstances();

    // The program is no download: told to apply itself over another file, it starts as usual
    // and tells the named process nothing (a signalled handover would make it quit).
    const KernelHandle handover(CreateEventW(
        nullptr, TRUE, FALSE, (kHandoverEvent + std::to_wstring(GetCurrentProcessId())).c_str()));
    // Manual-reset and unsignalled, named with this test's process id, which the switch below
    // names; a signal would stay until reset, so a zero-timeout wait shows whether the program
    // ever set it.
    ASSERT_TRUE(handover);
    pet = StartPet(L"--apply-update " + std::to_wstring(GetCurrentProcessId()) + L" \"" + notes +
                   L"\"");
    ASSERT_TRUE(WaitForPetOf(GetProcessId(pet)));
    EXPECT_EQ(ReadAll(notes), "keep me");
    EXPECT_EQ(WaitForSingleObject(handover.Get(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
    EndStrayInstances();
    // Cleared again so the last check depends only on the last start.
    ResetEvent(handover.Get());

    // Named as the download of the program but pointed at a process that is not that program
    // (this test), it does not apply itself either.
    ASSERT_TRUE(CopyFileW(pet_.c_str(), download_.c_str(), FALSE));
    // The download is started with this test's pid; it must leave the event unsignalled and keep
    // running as download_ rather than from the copy's path.
    pet = StartPet(
        L"--apply-update " + std::to_wstring(GetCurrentProcessId()) + L" \"" + pet_ + L"\"",
        download_);
    ASSERT_TRUE(WaitForPetOf(GetProcessId(pet)));
    EXPECT_EQ(WaitForSingleObject(handover.Get(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_EQ(ImageOf(GetProcessId(pet)), download_);
}

}  // namespace

// gtest takes ownership of the environment; its TearDown removes the CA after the last test.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new TrustedTestCa);
    return RUN_ALL_TESTS();
}
