// GameStage: one row of a difficulty document (a stage of the endless mode or a level of the
// challenge mode), and GameStageList, the document. The lateral ranges of combo points,
// colour points, traps and gems are fixed in the game and never read from a document.
#pragma once

#include <string>
#include <vector>

class GameStage {
public:
    std::string comment0;
    int level = 0;
    int stepNum = 0;  // endless: landed steps at which the stage begins; challenge: level length
    float speed = 0;  // steps per second
    std::string comment1;
    float stepMove_P = 0;  // chance that a step glides from side to side
    float stepMove_D = 0;  // glide bound: the step turns at +D and -D
    float stepMove_V = 0;  // glide speed, lateral units per second
    std::string comment2;
    std::vector<float> step_P = std::vector<float>(10, 0.0f);  // lateral-offset classes
    std::vector<float> step_DisMin = std::vector<float>(10, 0.0f);
    std::vector<float> step_DisMax = std::vector<float>(10, 0.0f);
    std::string comment3;
    float comboPoint_P = 0;
    std::string comment4;
    float trap_P = 0;
    std::string comment5;
    float jewel_P = 0;

    float ComboPoint_DisMin() const { return comboPoint_DisMin; }
    float ComboPoint_DisMax() const { return comboPoint_DisMax; }
    float ColorPoint_DisMin() const { return colorPoint_DisMin; }
    float ColorPoint_DisMax() const { return colorPoint_DisMax; }
    float Trap_DisMin() const { return trap_DisMin; }
    float Trap_DisMax() const { return trap_DisMax; }
    float Jewel_DisMin() const { return jewel_DisMin; }
    float Jewel_DisMax() const { return jewel_DisMax; }

    // The document fields, for the JSON reader. The fixed ranges are deliberately absent.
    template <class V>
    void VisitFields(V& v) {
        v("comment0", comment0);
        v("level", level);
        v("stepNum", stepNum);
        v("speed", speed);
        v("comment1", comment1);
        v("stepMove_P", stepMove_P);
        v("stepMove_D", stepMove_D);
        v("stepMove_V", stepMove_V);
        v("comment2", comment2);
        v("step_P", step_P);
        v("step_DisMin", step_DisMin);
        v("step_DisMax", step_DisMax);
        v("comment3", comment3);
        v("comboPoint_P", comboPoint_P);
        v("comment4", comment4);
        v("trap_P", trap_P);
        v("comment5", comment5);
        v("jewel_P", jewel_P);
    }

private:
    float comboPoint_DisMin = -0.6f;
    float comboPoint_DisMax = 0.6f;
    float colorPoint_DisMin = -0.8f;
    float colorPoint_DisMax = 0.8f;
    float trap_DisMin = -0.8f;
    float trap_DisMax = 0.8f;
    float jewel_DisMin = -1.0f;
    float jewel_DisMax = 1.0f;
};

class GameStageList {
public:
    std::vector<GameStage> infoList;

    template <class V>
    void VisitFields(V& v) {
        v("infoList", infoList);
    }
};
