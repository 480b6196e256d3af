/*
 * Runs uploads through the system's open dialog, answered by a function that gets the dialog's
 * window. Start returns once the dialog has closed, and the sink then tells when an upload has
 * ended. The tests check what was sent, what the dialog leaves behind in the process, and that the
 * item outlasts what the host does meanwhile.
 */
#include <windows.h>

#include <commdlg.h>
#include <dlgs.h>

#include "tests/upload/upload_fixture.h"

namespace {

class OpenDialog : public UploadFixture {
 protected:
  // Calls Start, and has `user` act once on the real dialog.
  static HRESULT Start(IUploadItem* item, std::function<void(HWND)> user) {
    // Stays a failure unless Start has returned.
    HRESULT result = E_FAIL;
    test::AnswerOpenDialog(
        [&] { result = item->Start(test::MakeBstr(test::WerkzeugAddress()), test::MakeBstr(L"/chosen")); },
        std::move(user));
    return result;
  }

  static HWND NameBox(HWND dialog) {
    // The name field is a combo box or a plain edit, depending on the dialog's style.
    return GetDlgItem(dialog, cmb13) ? GetDlgItem(dialog, cmb13) : GetDlgItem(dialog, edt1);
  }

  static void Choose(HWND dialog, const std::filesystem::path& file) {
    SetWindowTextW(NameBox(dialog), file.c_str());
    // Posted, so that `user` returns before the dialog closes.
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  }
};

TEST_F(OpenDialog, UploadsTheChosenFileAndOffersItAgainUntilCancelled) {
  const auto file = MakeFile(L"选择.png", 5000);
  // The host's own, which it may use to open files by relative paths.
  const auto current = std::filesystem::current_path();
  // Otherwise the comparison after the dialog would prove nothing.
  ASSERT_NE(current, file.parent_path());
  test::UploadHost host;
  const test::Item chosen = host.NewItem(), cancelled = host.NewItem();
  const auto browseAndChoose = [&](HWND dialog) {
    SetWindowTextW(NameBox(dialog), file.parent_path().c_str());
    // Sent, so the dialog has taken in the folder before the bare file name follows.
    SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    Choose(dialog, file.filename());
  };
  EXPECT_EQ(Start(chosen.control.Get(), browseAndChoose), S_OK);
  EXPECT_EQ(std::filesystem::current_path(), current);
  ASSERT_TRUE(host.sink.Await(1));
  EXPECT_EQ(chosen.ResponseBody(), test::Receipt(file, L"image/png"));

  const auto cancel = [&](HWND dialog) {
    wchar_t offered[MAX_PATH]{};
    GetWindowTextW(NameBox(dialog), offered, MAX_PATH);
    EXPECT_EQ(std::filesystem::path{offered}.filename(), file.filename());
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  };
  EXPECT_EQ(Start(cancelled.control.Get(), cancel), S_OK);
  EXPECT_EQ(cancelled.Get(&IUploadItem::get_ReqURI), L"/chosen");
  EXPECT_EQ(cancelled.ContentLength(), 0);
}

TEST_F(OpenDialog, TheHostMayRetargetAndReleaseTheItemWhileTheDialogIsUp) {
  test::UploadHost host;
  test::Item item = host.NewItem();
  const auto meddle = [&](HWND dialog) {
    item.control->put_ReqURI(test::MakeBstr(L"/ HTTP/1.1\r\nUnfinished"));
    item = {};
    Choose(dialog, MakeFile(L"file"));
  };
  // Keeps the first item readable after `meddle` has dropped `item`. The second round has no such
  // copy, so there the test gives up its own last reference while Start is running.
  const test::Item witness = item;
  EXPECT_EQ(Start(item.control.Get(), meddle), S_OK);
  ASSERT_TRUE(host.sink.Await(1));
  // The address given to Start wins over the one put while the dialog was up.
  EXPECT_EQ(witness.Get(&IUploadItem::get_ReqURI), L"/chosen");

  item = host.NewItem();
  EXPECT_EQ(Start(item.control.Get(), meddle), S_OK);
  EXPECT_TRUE(host.sink.Await(2));
}

}  // namespace
