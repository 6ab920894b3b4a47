/*
 * Feeds the line protocol and the command queue from outside and compares what comes back. One
 * test sends a whole input stream through run_json_lines and reads the answers line by line; the
 * other submits from four threads at once and watches the handler itself. In both, the registry is
 * declared before the dispatcher built on it and so is destroyed after it.
 */
#include "core/bridge/json_lines.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <boost/json/parse.hpp>
#include <sstream>

#include "tests/bridge/test_registry.hpp"

namespace roomvale::bridge {
namespace {

TEST(JsonLines, AnswersEachLineInOrderAndSurvivesBadLines) {
  auto registry = testing::make_test_registry();
  Dispatcher dispatcher(registry);
  // Ten input lines for ten expected answers. The fourth ends in CRLF, the fifth is empty and
  // still gets an answer, and the last has no newline at its end.
  std::istringstream in(
      "{\"id\":1,\"cmd\":\"echo\",\"args\":{\"text\":\"hi\"}}\n"
      "not json\n"
      "[1,2]\n"
      "{\"id\":\"b\",\"cmd\":\"refuse\"}\r\n"
      "\n"
      "{\"id\":{\"n\":[3]},\"cmd\":\"echo\",\"args\":{\"txet\":\"x\"}}\n"
      "{\"id\":4}\n"
      "{\"id\":5,\"cmd\":\"pick_folder\"}\n"
      "{\"id\":6,\"cmd\":\"echo\",\"args\":{\"text\":\"last\"},\"extra\":1}\n"
      "{\"cmd\":\"echo\",\"args\":{\"text\":\"no id\"}}");
  std::ostringstream out;
  run_json_lines(in, out, dispatcher);

  // The id comes back in the shape it was sent, even as an object, and is null when the line has
  // none or is no JSON object. pick_folder is registered but offered to kWebView, so here it is
  // answered as unknown.
  const char* expected[] = {
      R"({"id":1,"ok":true,"result":{"text":"hi"}})",
      R"({"id":null,"ok":false,"error":"Request line is not a JSON object","kind":"invalid"})",
      R"({"id":null,"ok":false,"error":"Request line is not a JSON object","kind":"invalid"})",
      R"({"id":"b","ok":false,"error":"Room number is required","kind":"invalid"})",
      R"({"id":null,"ok":false,"error":"Request line is not a JSON object","kind":"invalid"})",
      R"({"id":{"n":[3]},"ok":false,"error":"echo: unknown argument 'txet'","kind":"invalid"})",
      R"({"id":4,"ok":false,"error":"Request needs \"cmd\" as a text","kind":"invalid"})",
      R"({"id":5,"ok":false,"error":"Unknown command: pick_folder","kind":"invalid"})",
      R"({"id":6,"ok":false,"error":"Unknown request key 'extra'","kind":"invalid"})",
      R"({"id":null,"ok":true,"result":{"text":"no id"}})",
  };
  std::istringstream lines(out.str());
  std::string line;
  std::size_t i = 0;
  while (std::getline(lines, line)) {
    // Stops before expected[i] would read past the array if there are too many answers; the count
    // after the loop catches too few.
    ASSERT_LT(i, std::size(expected));
    EXPECT_EQ(line, expected[i]) << "line " << i;
    ++i;
  }
  EXPECT_EQ(i, std::size(expected));
}

TEST(Dispatcher, RunsCommandsOneAtATimeInArrivalOrder) {
  Registry registry;
  std::vector<int> seen;  // touched only on the core thread
  std::atomic<int> running{0};
  std::atomic<bool> overlapped{false};
  registry.add({.name = "step",
                .args = {{"n", ArgType::WholeNumber}},
                .run = [&](const boost::json::object& args) {
                  // fetch_add returns the value before the addition, so anything but 0 means
                  // another handler is still inside.
                  if (running.fetch_add(1) != 0) overlapped = true;
                  seen.push_back(static_cast<int>(args.at("n").to_number<int>()));
                  running.fetch_sub(1);
                  return boost::json::value(nullptr);
                }});
  std::atomic<int> answered{0};
  {
    Dispatcher dispatcher(registry);
    std::vector<std::thread> senders;
    for (int t = 0; t < 4; ++t) {
      senders.emplace_back([&, t] {
        for (int i = 0; i < 50; ++i) {
          // The number carries its sender: 2007 is item 7 of sender 2, and dividing by 1000 gives
          // the 2 back. This holds while a sender has fewer than 1000 items.
          dispatcher.submit("step", boost::json::object{{"n", t * 1000 + i}}, kCli,
                            [&](Answer a) { answered += a.ok; });
        }
      });
    }
    // Joined while the dispatcher still exists, so no thread can submit to a destroyed one.
    for (auto& s : senders) s.join();
  }  // the dispatcher drains its queue before it goes
  EXPECT_FALSE(overlapped);
  EXPECT_EQ(answered, 200);
  ASSERT_EQ(seen.size(), 200u);
  // Per sender, arrival order is kept.
  for (int t = 0; t < 4; ++t) {
    // Starts below 0 because sender 0 begins with the value 0.
    int last = -1;
    for (int n : seen) {
      if (n / 1000 == t) {
        EXPECT_GT(n, last);
        last = n;
      }
    }
  }
}

}  // namespace
}  // namespace roomvale::bridge
