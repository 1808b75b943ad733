#pragma once

#include "JobWorkers.h"

#include <QThread>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// Renders the labels of a job ahead on worker threads and hands the results
// out in job order. Each worker first makes its own renderer on its own
// thread (a detached label and what it needs), so no label is shared; the
// renderer goes on that thread too. Labels are numbered from 0 up to the
// count; a worker starts a label only while fewer than the in-flight bound
// wait for the reader, so memory stays flat however long the job is.
template <class Result> class OrderedRenderPool
{
public:
    using Renderer = std::function<Result(int label)>;
    // Runs on every worker thread; an empty renderer leaves that worker idle.
    using RendererFactory = std::function<Renderer()>;

    // The CPUs the process may run on, at least one.
    static int idealWorkers() { return JobWorkers::available(); }

    OrderedRenderPool(int workers, int inFlightPerWorker, int count, RendererFactory factory)
        : m_count(count), m_window(std::max(1, workers) * std::max(1, inFlightPerWorker)),
          m_factory(std::move(factory))
    {
        // No more workers than labels.
        for (int i = 0; i < std::max(1, std::min(workers, count)); ++i) {
            std::unique_ptr<QThread> thread(QThread::create([this] { work(); }));
            thread->start();
            m_threads.push_back(std::move(thread));
        }
    }
    ~OrderedRenderPool()
    {
        cancel();
        {
            // Results nobody will take go now: a renderer waiting for one of
            // its labels to come back (see the export's lent labels) can end.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_slots.clear();
        }
        for (const auto &thread : m_threads)
            thread->wait();
    }
    OrderedRenderPool(const OrderedRenderPool &) = delete;
    OrderedRenderPool &operator=(const OrderedRenderPool &) = delete;

    int workerCount() const { return int(m_threads.size()); }

    // The next label's result, waiting for it; false after cancel() or past
    // the count, and when no worker could make a renderer.
    bool take(Result *result)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_cancelled || m_taken >= m_count)
            return false;
        m_changed.wait(lock, [this] { return m_cancelled || slot(m_taken).ready || m_idle == workerCount(); });
        if (m_cancelled || !slot(m_taken).ready)
            return false;
        *result = std::move(slot(m_taken).result);
        m_slots.pop_front();
        ++m_taken;
        m_changed.notify_all();
        return true;
    }

    // Workers finish the label they hold and start no other.
    void cancel()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_cancelled = true;
        m_changed.notify_all();
    }

private:
    struct Slot
    {
        bool ready = false;
        Result result{};
    };

    // Under m_mutex: the slot of a label between m_taken and the window's end.
    Slot &slot(int label)
    {
        while (int(m_slots.size()) <= label - m_taken)
            m_slots.emplace_back();
        return m_slots[size_t(label - m_taken)];
    }

    void work()
    {
        Renderer render = m_factory();
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!render) {
            ++m_idle;
            m_changed.notify_all();
            return;
        }
        for (;;) {
            m_changed.wait(lock, [this] {
                return m_cancelled || m_started >= m_count || m_started < m_taken + m_window;
            });
            if (m_cancelled || m_started >= m_count)
                break;
            const int label = m_started++;
            lock.unlock();
            Result result = render(label);
            lock.lock();
            if (m_cancelled) {
                lock.unlock();
                result = Result();
                lock.lock();
                break;
            }
            Slot &done = slot(label);
            done.result = std::move(result);
            done.ready = true;
            m_changed.notify_all();
        }
        ++m_idle;
        m_changed.notify_all();
        lock.unlock();
        // The renderer and its label go on the thread that made them.
        render = Renderer();
    }

    const int m_count;
    const int m_window;
    RendererFactory m_factory;
    std::vector<std::unique_ptr<QThread>> m_threads;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Slot> m_slots; // labels m_taken, m_taken + 1, ...
    int m_started = 0;
    int m_taken = 0;
    int m_idle = 0; // workers that ended or never began
    bool m_cancelled = false;
};
