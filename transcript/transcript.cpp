#include "transcript/transcript.h"
