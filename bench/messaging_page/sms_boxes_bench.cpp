// The message boxes at the size a long-used modem leaves behind: a local inbox of 10,000 entries
// from a fixed seed (8,000 single messages and 2,000 of three parts, names and texts mixing Latin
// and Cyrillic letters). Load, one deletion's atomic rewrite, showing the box (rows counted and
// the visible cells read), sorting by each key (names and texts through the page's QCollator),
// merging a listing of 130 items, and a contact-name refresh against 1,000 contacts. Loads,
// sorts, merges and refreshes go through the box store, on the inbox it loaded, as the page's.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "messaging/page/sms_qt_collator.h"
#include "messaging/sms_box_store.h"
#include "messaging/sms_entry.h"
#include "messaging/sms_list_sorter.h"
#include "messaging/sms_username_refresher.h"
#include "platform/array_file.h"

namespace {

using messaging::PlistValue;
using messaging::setKey;

constexpr int kSingles = 8000;
constexpr int kConcatenated = 2000;
constexpr int kContacts = 1000;
constexpr int kVisibleRows = 30;

class TableNames : public messaging::SmsNameLookup {
 public:
  std::string searchNameAtPhoneBookFromSms(const std::string& number) override {
    const auto it = names.find(number);
    return it != names.end() ? it->second : number;
  }
  std::map<std::string, std::string> names;
};

std::string numberOf(int i) { return "+4915" + std::to_string(10000000 + i * 7919 % 9000000); }

std::string wordOf(std::mt19937& random) {
  static const char* const kWords[] = {
      "Anna", "\xC3\x89mile", "Zo\xC3\xAB", "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD",
      "bob",  "meeting",      "tomorrow",   "\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82",
      "call", "please"};
  return kWords[random() % std::size(kWords)];
}

PlistValue part(const std::string& number, const std::string& text, std::int64_t date, int seq) {
  PlistValue p = PlistValue::dict();
  setKey(p, messaging::kMobilephone, PlistValue::string(number));
  setKey(p, messaging::kMessagetext, PlistValue::string(text));
  setKey(p, messaging::kStat, PlistValue::integer(1));
  setKey(p, messaging::kDcs, PlistValue::integer(0));
  setKey(p, messaging::kIndex, PlistValue::integer(seq));
  setKey(p, messaging::kPdu, PlistValue::string(std::string(120, 'A')));
  setKey(p, messaging::kDate, PlistValue::date({date}));
  if (seq > 0) setKey(p, messaging::kSeqNum, PlistValue::integer(seq));
  return p;
}

PlistValue entry(const std::string& number, const std::string& name, PlistValue parts, bool concat,
                 std::int64_t date, int ref) {
  PlistValue header = PlistValue::dict();
  setKey(header, messaging::kMobilephone, PlistValue::string(number));
  setKey(header, messaging::kUsername, PlistValue::string(name));
  setKey(header, messaging::kStat, PlistValue::integer(1));
  setKey(header, messaging::kDate, PlistValue::date({date}));
  if (concat) {
    setKey(header, messaging::kRefIndex, PlistValue::integer(ref));
    setKey(header, messaging::kTotalNum, PlistValue::integer(3));
  }
  PlistValue e = PlistValue::dict();
  setKey(e, messaging::kConcatSmsFlag, PlistValue::boolean(concat));
  setKey(e, messaging::kConcatSmsInfo, std::move(header));
  setKey(e, messaging::kSmsInfo, std::move(parts));
  return e;
}

messaging::SmsBoxStore::Array makeInbox() {
  std::mt19937 random(16);
  messaging::SmsBoxStore::Array inbox;
  for (int i = 0; i < kSingles + kConcatenated; ++i) {
    const std::string number = numberOf(static_cast<int>(random() % 3000));
    const std::int64_t date = static_cast<std::int64_t>(random() % 400'000'000) * 1'000'000;
    const std::string name = wordOf(random) + " " + wordOf(random);
    if (i < kSingles) {
      const std::string text = wordOf(random) + " " + wordOf(random) + " " + wordOf(random);
      inbox.push_back(entry(number, name, part(number, text, date, 0), false, date, 0));
    } else {
      PlistValue parts = PlistValue::array();
      for (int seq = 1; seq <= 3; ++seq)
        parts.asArray()->push_back(part(number, std::string(150, 'x'), date + seq, seq));
      inbox.push_back(entry(number, name, std::move(parts), true, date, i % 256));
    }
  }
  return inbox;
}

// A folder holding the inbox file, made once and removed at exit.
struct InboxFile {
  InboxFile() {
    char folder[] = "/tmp/sms_boxes_bench.XXXXXX";
    dir = mkdtemp(folder) != nullptr ? folder : "/tmp";
    path = dir + "/smsInBoxData.plist";
    platform::ArrayFile file(path);
    (void)file.save(makeInbox());
  }
  ~InboxFile() {
    if (dir != "/tmp") std::filesystem::remove_all(dir);
  }
  messaging::SmsBoxPaths paths() const {
    return {path, dir + "/smsOutBoxData.plist", dir + "/smsDraftBoxData.plist"};
  }
  std::string dir;
  std::string path;
};

InboxFile& inboxFile() {
  static InboxFile file;
  return file;
}

// The store's load, as the page does it at start: the three files read, the keys taken.
void BM_LoadInbox(benchmark::State& state) {
  TableNames names;
  messaging::SmsBoxStore store(names);
  for (auto _ : state) {
    store.loadSmsList(inboxFile().paths());
    benchmark::DoNotOptimize(store.box(messaging::kBoxLocalInBox)->size());
  }
}
BENCHMARK(BM_LoadInbox)->Unit(benchmark::kMillisecond);

void BM_DeleteRewritesTheFile(benchmark::State& state) {
  platform::ArrayFile file(inboxFile().path);
  messaging::SmsBoxStore::Array inbox = file.load();
  for (auto _ : state) {
    inbox.erase(inbox.begin() + static_cast<long>(inbox.size() / 2));
    if (!file.save(inbox).isOk()) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_DeleteRewritesTheFile)->Unit(benchmark::kMillisecond)->Iterations(20);

// What the table reads to show the box: its rows, then the cells of one screen of them.
void BM_ShowTheBox(benchmark::State& state) {
  const messaging::SmsBoxStore::Array inbox = makeInbox();
  for (auto _ : state) {
    std::size_t bytes = inbox.size();
    for (int row = 0; row < kVisibleRows; ++row) {
      const PlistValue& e = inbox[static_cast<std::size_t>(row)];
      const PlistValue* header = messaging::headerOf(e);
      bytes += header->stringAt(messaging::kUsername).size() +
               header->stringAt(messaging::kMobilephone).size() +
               messaging::firstPartOf(e)->stringAt(messaging::kMessagetext).size();
      benchmark::DoNotOptimize(messaging::entryDate(e));
    }
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_ShowTheBox)->Unit(benchmark::kMillisecond);

// A header click on the loaded inbox, through the store as the page sorts it. Each click comes
// after a click on another column (outside the timing), so it never starts from its own order.
void BM_SortBy(benchmark::State& state, const char* key) {
  TableNames names;
  messaging::SmsBoxStore store(names);
  store.loadSmsList(inboxFile().paths());
  const messaging::SmsQtCollator collator;
  messaging::SmsListSorter sorter;
  sorter.setCollator(&collator);
  const std::string other = std::string(key) == "date" ? "mobilephone" : "date";
  for (auto _ : state) {
    state.PauseTiming();
    sorter.sortShownBox(other, store, messaging::kBoxLocalInBox);
    state.ResumeTiming();
    sorter.sortShownBox(key, store, messaging::kBoxLocalInBox);
  }
}
BENCHMARK_CAPTURE(BM_SortBy, date, "date")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SortBy, number, "mobilephone")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SortBy, name, "username")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SortBy, text, "text")->Unit(benchmark::kMillisecond);

// A (U)SIM-full modem memory listed at ready: 130 items, one in ten a part of a three-part
// message, merged into the 10,000-entry inbox.
void BM_MergeAListing(benchmark::State& state) {
  TableNames names;
  messaging::SmsBoxStore store(names);
  messaging::SmsBoxStore::Array listing;
  std::mt19937 random(130);
  for (int i = 0; i < 130; ++i) {
    const std::string number = numberOf(static_cast<int>(random() % 3000));
    const bool concat = i % 10 < 3;
    PlistValue header = PlistValue::dict();
    setKey(header, messaging::kMobilephone, PlistValue::string(number));
    if (concat) {
      setKey(header, messaging::kRefIndex, PlistValue::integer(i / 10));
      setKey(header, messaging::kTotalNum, PlistValue::integer(3));
    }
    PlistValue e = PlistValue::dict();
    setKey(e, messaging::kConcatSmsFlag, PlistValue::boolean(concat));
    setKey(e, messaging::kConcatSmsInfo, std::move(header));
    setKey(e, messaging::kSmsInfo,
           part(number, "listed", 410'000'000'000'000 + i, concat ? i % 10 + 1 : 0));
    listing.push_back(std::move(e));
  }
  for (auto _ : state) {
    state.PauseTiming();
    store.loadSmsList(inboxFile().paths());  // the inbox as the page holds it from start
    state.ResumeTiming();
    store.procViewListWithReadList_WithBox_WithWay(listing, messaging::kBoxLocalInBox, "ME");
  }
}
BENCHMARK(BM_MergeAListing)->Unit(benchmark::kMillisecond)->Iterations(30);

// The names of every entry looked up again after the phonebook changed, without the two file
// writes that follow (BM_DeleteRewritesTheFile measures one).
void BM_RefreshNames(benchmark::State& state) {
  TableNames names;
  for (int i = 0; i < kContacts; ++i) names.names[numberOf(i)] = "Contact " + std::to_string(i);
  messaging::SmsBoxStore store(names);
  store.loadSmsList(inboxFile().paths());
  messaging::SmsUsernameRefresher refresher(store, names);
  for (auto _ : state) refresher.refreshBoxNames(messaging::kBoxLocalInBox);
}
BENCHMARK(BM_RefreshNames)->Unit(benchmark::kMillisecond);

}  // namespace
