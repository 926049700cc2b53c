// What a component needs to draw this frame.
#pragma once

struct SDL_Renderer;

namespace engine {

class Camera2D;
class FrameRecorder;

struct RenderContext {
    SDL_Renderer* Renderer = nullptr;
    int Width = 0;  // output pixels
    int Height = 0;
    Camera2D* Camera = nullptr;  // the scene's main camera, when it has one
    // Keeps the world's drawing instead of drawing it (a window that may skip an unchanged frame); null draws.
    FrameRecorder* Recorder = nullptr;
};

}  // namespace engine
