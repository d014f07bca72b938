#pragma once
// Named procedural clips played on one object. Playing a clip samples it every
// frame in scaled time, from t = 0 to t = length seconds: the sample function
// poses the object (and its children) for that moment. A looping clip wraps
// around; a clip that does not loop is sampled once at its very end, stops,
// and then tells onClipEnd (once per play).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Signal.h"

namespace siphon {

struct AnimationClip {
    std::string name;
    float length = 1.0f;  ///< s
    bool loop = false;
    std::function<void(GameObject&, float t)> sample;
};

class Animation : public Behaviour {
  public:
    /// Plays the first clip on Start.
    bool playAutomatically = false;
    /// Plays the first clip from its start each time the object is shown (banners).
    bool playOnEnable = false;
    Signal<const std::string&> onClipEnd;

    /// Adds or replaces the clip of that name (not from inside that clip's own sample).
    void AddClip(AnimationClip clip);
    const AnimationClip* GetClip(std::string_view name) const;
    int clipCount() const { return static_cast<int>(clips_.size()); }

    /// Starts the clip from its beginning (again, if it was playing) and poses
    /// the object at t = 0. Unknown names are logged and return false.
    bool Play(std::string_view name);
    /// Plays the first clip.
    bool Play();
    /// Stops where it is, without the end callback.
    void Stop();
    bool isPlaying() const { return playing_ >= 0; }
    bool IsPlaying(std::string_view name) const;
    /// s into the playing clip.
    float time() const { return time_; }

    void Start() override;
    void OnEnable() override;
    void Update() override;

  private:
    void Sample(const AnimationClip& clip, float t);

    std::vector<std::unique_ptr<AnimationClip>> clips_;  ///< stable while samples add clips
    int playing_ = -1;
    float time_ = 0.0f;
};

}  // namespace siphon
