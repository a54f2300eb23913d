// Keeps the SDL back-end library non-empty while its folder is being filled.
namespace engine {
int sdlBackEndLinkAnchor = 0;
}
