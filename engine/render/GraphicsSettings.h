#pragma once
// How finely the 3D scene is drawn: the antialiasing samples asked of the
// driver (or the edge filter where there are none) and the share of the
// screen's resolution the scene is drawn at. The
// interface is always drawn at the full resolution, over the scene.
namespace siphon {

struct GraphicsSettings {
    int msaaSamples = 4;  ///< samples per pixel; the driver's largest count below it is used
    float resolutionScale = 1.0f;  ///< scene pixels per screen pixel, 0.5..1
    /// A software rasteriser pays for every sample of every triangle (4x costs
    /// about 2.5 times the frame): there the scene is drawn without samples
    /// unless this is set.
    bool multisampleInSoftware = false;
    /// On a software rasteriser, which pays for every pixel it fills, the
    /// scene is drawn at most at this share of the screen's resolution and
    /// scaled up smoothly; 1 draws it at full size there too. Asking for
    /// samples in software draws as on a GPU, at `resolutionScale`.
    float softwareResolutionScale = 1.0f;
    /// Where the scene is not multisampled (a software rasteriser, or a driver
    /// that offers no samples), one edge-smoothing pass over the finished
    /// scene softens its stair-steps for a small share of the frame.
    bool edgeFilter = true;
};

}  // namespace siphon
