/*
 * Checks that reports pushed from any thread wait in the shared queue until drain applies them on
 * the calling thread. Applied purchases are observed through the log sink, as each failed one
 * writes a line with its identifier. Both cases drain first, because the queue is a singleton and
 * may hold earlier reports.
 */
#include "bridge/HostCallbackQueue.h"
#include "base/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using ozz::HostCallbackQueue;

// Reports from several threads at once all arrive, each thread's in its order,
// and are applied only by the drain on the calling thread.
TEST(HostCallbackQueue, ReportsFromManyThreadsAreAllAppliedByTheDrainInTheirOrder) {
  HostCallbackQueue& queue = HostCallbackQueue::getInstance();
  queue.drain();
  std::vector<std::string> applied;
  eng::Log::setSink([&](const std::string& line) { applied.push_back(line); });

  constexpr int kThreads = 4;
  constexpr int kReports = 500;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&queue, t] {
      for (int i = 0; i < kReports; ++i) {
        // Identifiers no shop sells: applying them grants nothing.
        queue.pushPurchase(-(t * 10000 + i), false);
      }
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  EXPECT_TRUE(applied.empty());
  EXPECT_EQ(static_cast<std::size_t>(kThreads * kReports), queue.pendingCount());

  EXPECT_EQ(static_cast<std::size_t>(kThreads * kReports), queue.drain());
  // The sink refers to a local vector, so it is removed before the test returns.
  eng::Log::setSink({});
  EXPECT_EQ(0u, queue.pendingCount());

  std::map<int, int> nextOfThread;
  int seen = 0;
  for (const std::string& line : applied) {
    int id = 0;
    if (std::sscanf(line.c_str(), "HostCallbackQueue purchase %d failed", &id) != 1) {
      continue;
    }
    // Undoes the packing of the identifier: -20037 is thread 2, report 37. Report numbers stay
    // below 10000, so the two parts cannot mix.
    int thread = -id / 10000;
    int index = -id % 10000;
    EXPECT_EQ(nextOfThread[thread], index) << "thread " << thread;
    nextOfThread[thread] = index + 1;
    ++seen;
  }
  EXPECT_EQ(kThreads * kReports, seen);
}

TEST(HostCallbackQueue, AReportQueuedWhileDrainingWaitsForTheNextFrame) {
  HostCallbackQueue& queue = HostCallbackQueue::getInstance();
  queue.drain();
  queue.pushPurchase(-1, false);
  bool pushed = false;
  // The first line logged during the drain pushes one more report; the flag stops later lines from
  // adding others. The drain counts 1, so the newcomer is left for the next call.
  eng::Log::setSink([&](const std::string&) {
    if (!pushed) {
      pushed = true;
      queue.pushSignInSuccess();
    }
  });
  EXPECT_EQ(1u, queue.drain());
  eng::Log::setSink({});
  EXPECT_EQ(1u, queue.pendingCount());
  EXPECT_EQ(1u, queue.drain());
}

} // namespace
