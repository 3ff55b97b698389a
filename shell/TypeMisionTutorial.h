#pragma once
// What ends a step of a guided cinematic (CinematicAssistant), and two authored details of a step
// that the running app does not read.

namespace halden {

enum class TypeMisionTutorial {
    None = 0,                // only MisionFinished from a scene event
    textEquals = 1,          // the step's input field holds exactly textEquivalent
    textCompleted = 2,       // the step's typing text finished (with invokeActionAtEnd on)
    animationCompleted = 3,  // the step's animation component finished its last step
    buttonClicked = 4,       // the step's button was clicked
    dialogue = 5,            // the controller's dialogue text finished (with invokeActionAtEnd on)
};

enum class SideCharacter { None = 0, Left = 1, Right = 2 };
enum class LanguageCharacter { Tarbla = 0, Deosumicio = 1, Narrador = 2 };

} // namespace halden
