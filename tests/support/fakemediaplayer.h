#pragma once
// Media players that play nothing: the factory records every player it makes, every file a
// player was asked to play and every close. The test ends the running play with finish(), as the
// real player's report arriving through the event loop.

#include "platform/mediaplayer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class FakeMediaPlayerFactory : public MediaPlayerFactory {
  public:
    int created = 0;
    int closes = 0;
    std::vector<std::string> played; // paths, in the order the plays started
    bool refusePlay = false;         // play() reports that it cannot start

    std::unique_ptr<MediaPlayer> create() override
    {
        ++created;
        return std::make_unique<Player>(*this);
    }

    // A play is running and awaits its report.
    bool playing() const { return bool(m_pending); }
    // Ends the running play with outcome.
    void finish(MediaPlayer::Outcome outcome)
    {
        std::function<void(MediaPlayer::Outcome)> report = std::move(m_pending);
        m_pending = nullptr;
        if (report)
            report(outcome);
    }

  private:
    class Player : public MediaPlayer {
      public:
        explicit Player(FakeMediaPlayerFactory &factory) : m_factory(factory) {}
        bool play(const std::string &path, std::function<void(Outcome)> onFinished) override
        {
            m_factory.m_pending = nullptr;
            if (m_factory.refusePlay)
                return false;
            m_factory.played.push_back(path);
            m_factory.m_pending = std::move(onFinished);
            return true;
        }
        void close() override
        {
            ++m_factory.closes;
            m_factory.m_pending = nullptr;
        }

      private:
        FakeMediaPlayerFactory &m_factory;
    };

    std::function<void(MediaPlayer::Outcome)> m_pending;
};
