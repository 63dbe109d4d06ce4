// The program's start and end around the message loop.
#pragma once

namespace rxm {

int RunProgram(int argc, char** argv);

}  // namespace rxm
