// The PNG reader the screenshot tests decode with.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
